/*
 * Exercises the CTBKXMLData tree reader and writer through real files in temporary folders. Load
 * and LoadRecords parse a file into a nameless root whose children are the top-level elements,
 * while AddChild, Serialize and Save build a tree and write it out. Dump and DumpChildren reduce a
 * parsed tree to one compact string, so each case compares a single line against the expected
 * shape. The parameterized load cases pin down whitespace trimming, escape decoding and how
 * malformed input is cut short. Further tests check byte-exact output, escaping round trips,
 * failed saves, truncated files, records handed out one by one, and the depth and element-count
 * limits.
 */
#include "ctbkxmldata.h"

#include "tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace {

// A compact picture of a tree: name, [text] for leaves, {children} otherwise.
std::string Dump(const CTBKXMLData& element) {
    // An element counts as a leaf only when it has no children, so an element with children never
    // shows its text; e.g. <a>1</a> dumps as a[1] and <r><a>1</a></r> as r{a[1]}.
    std::string out = element.GetName();
    if (element.GetChildCount() == 0)
        return out + "[" + element.GetText() + "]";
    out += "{";
    for (size_t i = 0; i < element.GetChildCount(); ++i)
        out += (i ? "," : "") + Dump(*element.GetChild(i));
    return out + "}";
}

// Leaves out the root itself, whose name stays empty after a load, and joins the dumps of its
// top-level children with commas.
std::string DumpChildren(const CTBKXMLData& root) {
    std::string out;
    for (size_t i = 0; i < root.GetChildCount(); ++i)
        out += (i ? "," : "") + Dump(*root.GetChild(i));
    return out;
}

// One file's bytes, the verdict Load must return for it, and the DumpChildren string expected
// afterwards; what is the label used for printing and for the test name.
struct LoadCase {
    const char* what;
    std::string file;
    bool loaded;
    std::string children;
};

// gtest calls this to print a failing parameter, so only the label is shown and not the raw file
// bytes.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.what;
}

class LoadCases : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadCases, GiveTheExpectedTree) {
    const LoadCase& c = GetParam();
    TempDir dir;
    // Going through a real file exercises Load's reading of bytes, embedded NULs included, as well
    // as the parser.
    WriteFileBytes(dir / "file.dat", c.file);
    CTBKXMLData root;
    EXPECT_EQ(root.Load((dir / "file.dat").string()), c.loaded);
    // The root stays nameless whatever the file holds; top-level elements become its children.
    EXPECT_EQ(root.GetName(), "");
    EXPECT_EQ(DumpChildren(root), c.children);
}

// Among these cases, leading trimming removes only spaces, while trailing spaces, carriage returns
// and line feeds are dropped but a trailing tab stays. A tag with attributes or a comment ends the
// element that holds it and keeps what came before. Only the unclosed declaration gives false.
// Escapes are decoded once, in names as well as text, so &amp;lt; reads back as &lt; and a bare &
// stays.
INSTANTIATE_TEST_SUITE_P(
    CTBKXMLData, LoadCases,
    testing::Values(
        LoadCase{"empty file", "", true, ""},
        LoadCase{"leaf", "<Name>Default</Name>\n", true, "Name[Default]"},
        LoadCase{"empty element", "<a/><b  /><c\t/>", true, "a[],b[],c[]"},
        LoadCase{"slash then space is a name", "<a/ >x</a/ >", true, "a/ [x]"},
        LoadCase{"FileInfo with line feeds", "<FileInfo>\n<Version>1.0</Version>\n</FileInfo>", true,
                 "FileInfo{Version[1.0]}"},
        LoadCase{"leading line feed and tab stay", "<Name>\n\tDefault\n</Name>", true, "Name[\n\tDefault]"},
        LoadCase{"only spaces trimmed in front", "<a>  \tx \r\n</a>", true, "a[\tx]"},
        LoadCase{"trailing runs in order", "<a>x\r\n\r </a>", true, "a[x]"},
        LoadCase{"tab at the end stays", "<a>x\t</a>", true, "a[x\t]"},
        LoadCase{"blank text stays empty", "<a> \r\n </a>", true, "a[]"},
        LoadCase{"missing closing tag", "<a>1</a><b>2</b><c>3", true, "a[1],b[2]"},
        LoadCase{"missing angle bracket", "<a>1</a><b", true, "a[1]"},
        LoadCase{"declaration skipped", "<?xml version=\"1.0\"?>\n<a>1</a>\n<b>2</b>\n", true, "a[1],b[2]"},
        LoadCase{"junk before declaration dropped", "<x>0</x><?xml?><a>1</a>", true, "a[1]"},
        LoadCase{"unclosed declaration", "<?xml version=\"1.0\"\n<a>1</a>", false, ""},
        LoadCase{"attributes stop the parent", "<a>1</a><b x=\"1\">2</b><c>3</c>", true, "a[1]"},
        LoadCase{"comment stops the parent", "<a><!-- x --><b>1</b></a><c>2</c>", true, "a[],c[2]"},
        LoadCase{"same name nested closes early", "<a><a>x</a></a><b>1</b>", true, "a[]"},
        LoadCase{"names are case-sensitive", "<a>1</A><b>2</b>", true, ""},
        LoadCase{"text between children ignored", "<r>junk<a>1</a>more<b>2</b></r>", true, "r{a[1],b[2]}"},
        LoadCase{"content after NUL ignored", std::string("<a>1</a>\0<b>2</b>", 17), true, "a[1]"},
        LoadCase{"escapes decoded", "<n&lt;1&gt;>a&lt;b&gt;c&amp;lt;d & e&amp;</n&lt;1&gt;>", true,
                 "n<1>[a<b>c&lt;d & e&]"}),
    [](const testing::TestParamInfo<LoadCase>& info) {
        // Builds the test name from the label by turning each non-alphanumeric character into an
        // underscore, since gtest accepts only such names; e.g. "empty file" becomes empty_file.
        std::string name;
        for (char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(CTBKXMLData, MissingFileDoesNotLoad) {
    TempDir dir;
    CTBKXMLData root;
    // A file that cannot be opened gives false and leaves the root with no children.
    EXPECT_FALSE(root.Load((dir / "absent.dat").string()));
    EXPECT_EQ(root.GetChildCount(), 0u);
}

TEST(CTBKXMLData, SavesTheDocumentedExampleByteForByte) {
    CTBKXMLData root;
    // AddChild returns the new child, so the chain builds Categories with a Category inside it in
    // one line.
    CTBKXMLData* category = root.AddChild("Categories", "")->AddChild("Category", "");
    category->AddChild("Name", "Default");
    category->AddChild("ResizePosition", "Default");
    TempDir dir;
    const std::string path = (dir / "Categories.dat").string();
    // The header string is written as it stands, ahead of the tree.
    ASSERT_TRUE(root.Save(path, "<FileInfo>\n\t<Version>1.0</Version>\n</FileInfo>\n"));
    // Each level of depth adds one tab, a branch's opening and closing tags stand on lines of
    // their own, and every line ends with a line feed.
    EXPECT_EQ(ReadFileBytes(path), "<FileInfo>\n"
                                   "\t<Version>1.0</Version>\n"
                                   "</FileInfo>\n"
                                   "<Categories>\n"
                                   "\t<Category>\n"
                                   "\t\t<Name>Default</Name>\n"
                                   "\t\t<ResizePosition>Default</ResizePosition>\n"
                                   "\t</Category>\n"
                                   "</Categories>\n");
    CTBKXMLData back;
    // Read back, the header is just an ordinary first element, FileInfo, followed by the saved
    // tree.
    ASSERT_TRUE(back.Load(path));
    EXPECT_EQ(DumpChildren(back),
              "FileInfo{Version[1.0]},Categories{Category{Name[Default],ResizePosition[Default]}}");
}

TEST(CTBKXMLData, SerializesLeavesAndRoots) {
    CTBKXMLData root;
    // A root without children serializes as a leaf with an empty name, while a root with children
    // writes only its children, one per line, without tags of its own.
    EXPECT_EQ(root.Serialize(0), "<></>");
    root.AddChild("a", "1");
    root.AddChild("b", "");
    EXPECT_EQ(root.Serialize(0), "<a>1</a>\n<b></b>\n");
    // The argument is the indentation depth, one tab per level; an element serialized on its own
    // gets no trailing line feed.
    EXPECT_EQ(root.GetChild(0)->Serialize(2), "\t\t<a>1</a>");
    TempDir dir;
    // An empty header makes Save write an XML declaration in its place.
    ASSERT_TRUE(root.Save((dir / "f").string(), ""));
    EXPECT_EQ(ReadFileBytes(dir / "f"), "<?xml version=\"1.0\"?>\n<a>1</a>\n<b></b>\n");
}

TEST(CTBKXMLData, EscapesOnlyWhatWouldNotReadBack) {
    // Each pair is a text and its written form: < and > always become &lt; and &gt;, while & is
    // escaped only where it begins &lt;, &gt; or &amp; with the semicolon, which the reader would
    // otherwise decode. A bare & or one without the semicolon is written as it is.
    const std::pair<std::string, std::string> cases[] = {
        {"Black & White", "Black & White"},     {"/home/u/a<b>", "/home/u/a&lt;b&gt;"},
        {"/home/u/&lt;x", "/home/u/&amp;lt;x"}, {"&gt;&amp;", "&amp;gt;&amp;amp;"},
        {"&amp &lt &", "&amp &lt &"},
    };
    TempDir dir;
    for (const auto& [text, written] : cases) {
        CTBKXMLData root;
        root.AddChild("Path", text);
        EXPECT_EQ(root.Serialize(0), "<Path>" + written + "</Path>\n") << text;
        // The header "-\n" is no element, so the reloaded root holds just the one Path child.
        ASSERT_TRUE(root.Save((dir / "f").string(), "-\n"));
        CTBKXMLData back;
        back.Load((dir / "f").string());
        ASSERT_EQ(back.GetChildCount(), 1u);
        // Round trip: whatever Serialize escaped, Load must decode back to the exact original
        // text.
        EXPECT_EQ(back.GetChild(0)->GetText(), text);
    }
}

TEST(CTBKXMLData, SaveFailsWithoutTouchingWhatStandsThere) {
    TempDir dir;
    // A folder with content stands at the target path; the failed Save must leave it and its
    // content where they are.
    std::filesystem::create_directories(dir / "taken" / "inside");
    CTBKXMLData root;
    root.AddChild("a", "1");
    EXPECT_FALSE(root.Save((dir / "taken").string(), ""));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken" / "inside"));
    // A missing parent folder also makes Save fail.
    EXPECT_FALSE(root.Save((dir / "missing" / "f").string(), ""));
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(CTBKXMLData, TruncatedFilesKeepTheElementsBeforeTheCut) {
    // Every prefix of a well-formed file, from empty to whole, must load with true.
    const std::string whole = "<FileInfo>\n\t<Version>1.0</Version>\n</FileInfo>\n<Effects>\n\t<Effect>\n"
                              "\t\t<Name>Blur</Name>\n\t</Effect>\n</Effects>\n";
    TempDir dir;
    for (size_t length = 0; length <= whole.size(); ++length) {
        WriteFileBytes(dir / "f", whole.substr(0, length));
        CTBKXMLData root;
        EXPECT_TRUE(root.Load((dir / "f").string()));
        const std::string tree = DumpChildren(root);
        // Once the cut reaches <Effects>, the closed FileInfo element before it must already be in
        // the tree, however little of the rest was read.
        if (length >= whole.find("<Effects>")) {
            EXPECT_TRUE(tree.starts_with("FileInfo{Version[1.0]}")) << length;
        }
        // Missing only the final line feed still yields the complete tree, because the last
        // closing tag is then whole.
        if (length >= whole.size() - 1) {
            EXPECT_EQ(tree, "FileInfo{Version[1.0]},Effects{Effect{Name[Blur]}}");
        }
    }
}

// Handing the records out as they are read gives what a whole tree holds as its second element's
// children, in order, with the same verdict: for every cut of a data file with records of every
// shape, and for the malformed files above.
TEST(CTBKXMLData, RecordsHandedOutAreTheWholeTreesRecords) {
    // Records of every shape: full ones, an empty <Wallpaper/>, one with another name, and a path
    // with escapes.
    const std::string file =
        "<?xml version=\"1.0\"?>\n<FileInfo>\n\t<Version>1.0</Version>\n</FileInfo>\n"
        "<Wallpapers>\n\t<Wallpaper>\n\t\t<Type>File</Type>\n\t\t<Path>/a&lt;1&gt;.jpg</Path>\n"
        "\t</Wallpaper>\n\t<Wallpaper/>\n\t<Other>x</Other>\n\t<Wallpaper>\n\t\t<Type>Folder"
        "</Type>\n\t\t<Path>/b</Path>\n\t</Wallpaper>\n</Wallpapers>\n<Tail>t</Tail>\n";
    std::vector<std::string> files;
    // Every prefix of the file, then malformed files that stop at attributes, junk text, a
    // mismatched closing tag and an embedded NUL.
    for (size_t length = 0; length <= file.size(); ++length)
        files.push_back(file.substr(0, length));
    files.push_back("<a>1</a><b x=\"1\">2</b><c>3</c>");
    files.push_back("<a>1</a><b><c>1</c>junk<d/></b>");
    files.push_back("<a>1</a><b><c>1</c><c>2</B>");
    // The length 32 is given explicitly so the NUL byte and all that follows it stay in the
    // string.
    files.push_back(std::string("<a>1</a><b><c>1</c>\0<c>2</c></b>", 32));
    TempDir dir;
    for (const std::string& text : files) {
        WriteFileBytes(dir / "f", text);
        CTBKXMLData tree;
        bool treeWhole = false;
        const bool treeLoaded = tree.Load((dir / "f").string(), &treeWhole);
        std::string expected;
        // The expected records are the children of the second top-level element, the one after
        // FileInfo; with fewer than two top-level elements none are expected.
        if (tree.GetChildCount() >= 2) {
            for (size_t i = 0; i < tree.GetChild(1)->GetChildCount(); ++i)
                expected += Dump(*tree.GetChild(1)->GetChild(i)) + ";";
        }
        CTBKXMLData root;
        bool whole = false;
        std::string handed;
        // LoadRecords hands each record to the callback as it is read; the callback appends its
        // dump, so order and content can be compared with the whole tree.
        const bool loaded = root.LoadRecords(
            (dir / "f").string(), [&](const CTBKXMLData& record) { handed += Dump(record) + ";"; }, &whole);
        EXPECT_EQ(handed, expected) << text;
        EXPECT_EQ(loaded, treeLoaded) << text;
        // The two out flags are compared only together with the check for at least two top-level
        // elements, the case in which records are handed out at all.
        EXPECT_EQ(whole && root.GetChildCount() >= 2, treeWhole && tree.GetChildCount() >= 2) << text;
    }
}

TEST(CTBKXMLData, DeepNestingIsCutAtTheDepthLimit) {
    // Far more levels than kMaxDepth, so the parser must stop the chain at its limit.
    const int levels = 200000;
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<e" + std::to_string(i) + ">";
    text += "x";
    for (int i = levels - 1; i >= 0; --i)
        text += "</e" + std::to_string(i) + ">";
    CTBKXMLData root;
    // ParseDocument parses a string in memory, with no file involved, and must still report
    // success.
    EXPECT_TRUE(root.ParseDocument(text));
    int depth = 0;
    // Counts the steps from the root down through single children; the test expects exactly
    // kMaxDepth + 1 of them.
    for (const CTBKXMLData* element = &root; element->GetChildCount() == 1; element = element->GetChild(0))
        ++depth;
    EXPECT_EQ(depth, CTBKXMLData::kMaxDepth + 1);
}

TEST(CTBKXMLData, BinaryAndRepetitiveJunkLoads) {
    std::mt19937 random(7);
    // 4 MiB of random bytes from 1 to 255, so no NUL ends parsing early; the fixed seed keeps the
    // input the same on every run.
    std::string binary(4 << 20, '\0');
    for (char& c : binary)
        c = static_cast<char>(1 + random() % 255);
    // A long tag whose closing tag almost matches many times over.
    const std::string longName(100000, 'a');
    std::string repetitive = "<" + longName + ">";
    // Forty closing-tag starts, each matching the 100000-character name and then breaking off with
    // a b instead of >.
    for (int i = 0; i < 40; ++i)
        repetitive += "</" + longName + "b";
    std::string unclosed;
    // Half a million opening tags that are never closed, with names repeating every 1000.
    for (int i = 0; i < 500000; ++i)
        unclosed += "<y" + std::to_string(i % 1000) + ">";
    TempDir dir;
    for (const std::string* junk : {&binary, &repetitive, &unclosed}) {
        WriteFileBytes(dir / "junk", *junk);
        CTBKXMLData root;
        EXPECT_TRUE(root.Load((dir / "junk").string()));
    }
}

TEST(CTBKXMLData, ElementCountIsBounded) {
    std::string many;
    // 1000 more empty elements than the limit allows; exactly kMaxElements become children and
    // parsing still reports success.
    for (size_t i = 0; i < CTBKXMLData::kMaxElements + 1000; ++i)
        many += "<x/>";
    CTBKXMLData root;
    EXPECT_TRUE(root.ParseDocument(many));
    EXPECT_EQ(root.GetChildCount(), CTBKXMLData::kMaxElements);
}

} // namespace
