/*
 * Builds the pixel list of jigsaw cut lines on an 11 x 9 grid of points (10 x 8 pieces) whose
 * inner coordinates are jittered by up to 15 pixels. Border edges are straight. Each inner edge
 * carries a knob that bulges toward one of its two parallel neighbour edges, the side picked by a
 * draw. EdgeCanvas gathers the pixels, drawing axis-aligned edges as Bresenham lines and the rest
 * as a clamped cubic B-spline made of short lines.
 */
#include "puzzleedges.h"

#include "randomsource.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace effects {
namespace {

// Eleven by nine points bound ten by eight pieces.
constexpr int PointColumns = 11; // i = 0 .. 10
constexpr int PointRows = 9;     // j = 0 .. 8

struct Point {
    int x;
    int y;
};

// -15 .. +15: the parity of one draw picks the sign, the next draw the size.
int Jitter(RandomSource& random) {
    // Example: draws 7 and 20 give +4 (7 is odd, 20 % 16 = 4); draws 8 and 15 give -15.
    const bool negative = random.next() % 2 == 0;
    const int size = random.next() % 16;
    return negative ? -size : size;
}

// A value computed in floating point and truncated toward zero at once.
int Along(int from, int to, double fraction) {
    // Along(3, 10, 0.5) is 6 and Along(-3, -10, 0.5) is -6, since 6.5 and -6.5 both truncate
    // toward zero.
    return static_cast<int>(from + (to - from) * fraction);
}

// Collects the clipped pixels of every line drawn on it, in drawing order; take hands the list
// over once all edges are drawn.
class EdgeCanvas {
public:
    EdgeCanvas(int width, int height) : m_width(width), m_height(height) {}

    // Bresenham line including both end points; pixels outside the picture are skipped.
    void line(Point from, Point to) {
        const int dx = std::abs(to.x - from.x);
        const int dy = -std::abs(to.y - from.y);
        const int sx = from.x < to.x ? 1 : -1;
        const int sy = from.y < to.y ? 1 : -1;
        int error = dx + dy;
        Point p = from;
        for (;;) {
            // Clipping only skips the push, so a line that leaves the picture still walks on to
            // its end point.
            if (p.x >= 0 && p.x < m_width && p.y >= 0 && p.y < m_height)
                m_pixels.push_back({p.x, p.y});
            if (p.x == to.x && p.y == to.y)
                break;
            const int twice = 2 * error;
            // Both axes may step in one pass, giving a diagonal move; from (0,0) to (2,1) the
            // pixels are (0,0), (1,1), (2,1).
            if (twice >= dy) {
                error += dy;
                p.x += sx;
            }
            if (twice <= dx) {
                error += dx;
                p.y += sy;
            }
        }
    }

    // Uniform cubic B-spline through the control points with both ends held, as joined
    // segments of 20 steps each.
    void spline(const std::vector<Point>& q) {
        const int n = static_cast<int>(q.size());
        auto at = [&](int index) { return q[std::clamp(index, 0, n - 1)]; };
        // Clamped indices repeat each end point, so s covers n + 3 segments and the curve starts
        // at q[0] and ends at q[n - 1].
        for (int s = -3; s <= n - 1; ++s) {
            const Point q0 = at(s), q1 = at(s + 1), q2 = at(s + 2), q3 = at(s + 3);
            Point last{};
            for (int k = 0; k <= 20; ++k) {
                const double t = k / 20.0;
                const double t2 = t * t;
                const double t3 = t2 * t;
                const double b0 = (1 - t) * (1 - t) * (1 - t) / 6;
                const double b1 = (3 * t3 - 6 * t2 + 4) / 6;
                const double b2 = (-3 * t3 + 3 * t2 + 3 * t + 1) / 6;
                const double b3 = t3 / 6;
                const Point p{static_cast<int>(b0 * q0.x + b1 * q1.x + b2 * q2.x + b3 * q3.x),
                              static_cast<int>(b0 * q0.y + b1 * q1.y + b2 * q2.y + b3 * q3.y)};
                if (k > 0)
                    line(last, p);
                last = p;
            }
        }
    }

    std::vector<PuzzlePixel> take() { return std::move(m_pixels); }

private:
    int m_width;
    int m_height;
    std::vector<PuzzlePixel> m_pixels;
};

// The straight edge from p0 to p1: start, the quarter point twice, end.
std::vector<Point> StraightControlPoints(Point p0, Point p1) {
    // With the quarter point doubled, DrawEdge sees an axis-aligned pair on both sides whenever p0
    // and p1 share y or share x.
    const Point quarter{p0.x + (p1.x - p0.x) / 4, p0.y + (p1.y - p0.y) / 4};
    return {p0, quarter, quarter, p1};
}

// The knob edge from p0 to p1 bulging toward the middle of the neighbour edge n0 - n1.
std::vector<Point> KnobControlPoints(Point p0, Point p1, Point n0, Point n1) {
    // Example: p0 (0,100), p1 (100,100) and neighbour (0,200)-(100,200) give (D,w) = (50,150) and
    // the points (0,100), (35,100), (44,105), (25,125), (50,137), (75,125), (56,105), (65,100),
    // (100,100): along the edge, a narrow neck, a wider head, and back.
    const int x0 = p0.x, y0 = p0.y, x1 = p1.x, y1 = p1.y;
    const int nx = Along(n0.x, n1.x, 0.5), ny = Along(n0.y, n1.y, 0.5);
    const int mx = Along(x0, x1, 0.5), my = Along(y0, y1, 0.5);
    const int D = Along(nx, mx, 0.5), w = Along(ny, my, 0.5);
    const int E = Along(x0, D, 0.5), B = Along(y0, w, 0.5);
    const int F = Along(x1, D, 0.5), A = Along(y1, w, 0.5);
    const int I = Along(x0, x1, 0.35), J = Along(y0, y1, 0.35);
    const int G = Along(x0, x1, 0.65), H = Along(y0, y1, 0.65);
    const int K = Along(B, A, 0.5), L = Along(E, F, 0.5);
    const int M = Along(I, F, 0.225), N = Along(J, A, 0.225);
    const int O = Along(G, E, 0.225), P = Along(H, B, 0.225);
    return {{x0, y0}, {I, J}, {M, N}, {E, B},  {Along(L, D, 0.5), Along(K, w, 0.5)},
            {F, A},   {O, P}, {G, H}, {x1, y1}};
}

void DrawEdge(EdgeCanvas& canvas, const std::vector<Point>& q) {
    // Only the first four control points are tested; an axis-aligned straight edge becomes one
    // line from q[0] to q[3], which for StraightControlPoints is p1.
    const bool level = q[0].y == q[1].y && q[2].y == q[3].y;
    const bool upright = q[0].x == q[1].x && q[2].x == q[3].x;
    if (level || upright)
        canvas.line(q[0], q[3]);
    else
        canvas.spline(q);
}

} // namespace

std::vector<PuzzlePixel> PuzzleEdgePixels(int width, int height, RandomSource& random) {
    Point points[PointColumns][PointRows];
    for (int j = 0; j < PointRows; ++j) {
        for (int i = 0; i < PointColumns; ++i) {
            Point& p = points[i][j];
            // Border points keep their outer coordinate on the picture's edge. Width 1000 puts
            // column 3 at 300 plus jitter and column 10 at 999. The x jitter is drawn before the y
            // jitter.
            p.x = i == 0 ? 0 : i == PointColumns - 1 ? width - 1 : (width / 10) * i + Jitter(random);
            p.y = j == 0 ? 0 : j == PointRows - 1 ? height - 1 : (height / 8) * j + Jitter(random);
        }
    }

    // Odd draws put the knob toward the next parallel edge, even ones toward the previous one.
    bool horizontalTowardNext[PointColumns - 1][PointRows] = {};
    // Border rows and columns take no draw and stay false. They are drawn straight. After the
    // grid's 316 draws come 70 horizontal and then 72 vertical side draws.
    bool verticalTowardNext[PointColumns][PointRows - 1] = {};
    for (int i = 0; i < PointColumns - 1; ++i)
        for (int j = 1; j < PointRows - 1; ++j)
            horizontalTowardNext[i][j] = random.next() % 2 != 0;
    for (int j = 0; j < PointRows - 1; ++j)
        for (int i = 1; i < PointColumns - 1; ++i)
            verticalTowardNext[i][j] = random.next() % 2 != 0;

    EdgeCanvas canvas(width, height);
    for (int i = 0; i < PointColumns - 1; ++i) {
        for (int j = 0; j < PointRows; ++j) {
            const Point p0 = points[i][j], p1 = points[i + 1][j];
            if (j == 0 || j == PointRows - 1) {
                DrawEdge(canvas, StraightControlPoints(p0, p1));
            } else {
                // j is inner here, so the neighbour row k stays within 0 .. 8.
                const int k = horizontalTowardNext[i][j] ? j + 1 : j - 1;
                DrawEdge(canvas, KnobControlPoints(p0, p1, points[i][k], points[i + 1][k]));
            }
        }
    }
    for (int j = 0; j < PointRows - 1; ++j) {
        for (int i = 0; i < PointColumns; ++i) {
            const Point p0 = points[i][j], p1 = points[i][j + 1];
            if (i == 0 || i == PointColumns - 1) {
                DrawEdge(canvas, StraightControlPoints(p0, p1));
            } else {
                const int k = verticalTowardNext[i][j] ? i + 1 : i - 1;
                DrawEdge(canvas, KnobControlPoints(p0, p1, points[k][j], points[k][j + 1]));
            }
        }
    }
    return canvas.take();
}

} // namespace effects
