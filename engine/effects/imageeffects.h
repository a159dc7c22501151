#pragma once

class Image;
class RandomSource;

// The sixteen image effects. Each changes the whole picture in place; an empty picture is left alone.
namespace effects {

// Runs the effect at the given place of EffectNames(); any other index does nothing.
void RunEffect(int index, Image& image, RandomSource& random);

// Every channel becomes the mean of the three.
void BlackAndWhite(Image& image);
// Running 16 x 16 box average, written in place row by row so later windows see blurred pixels.
void Blur(Image& image);
// 32-pixel squares alternately darkened (top-left) and lightened by 16.
void ChessBoard(Image& image);
// Every odd row black.
void Interlace(Image& image);
// Left-right mirror.
void Mirror(Image& image);
// Every channel inverted.
void Negative(Image& image);
// 8 x 8 blocks of their mean colour; partial blocks at the right and bottom take the mean of their pixels.
void Pixelate(Image& image);
// Jigsaw grid of 10 x 8 pieces with embossed edges; takes its jitter and knob draws from random.
void Puzzle(Image& image, RandomSource& random);
// Concentric sine waves around the centre bend the picture.
void Ripples(Image& image);
// Picture halved and repeated 2 x 2.
void RepeatTile(Image& image);
// Picture halved and mirrored into 2 x 2.
void RepeatSeamless(Image& image);
// Red takes blue, green takes red, blue takes green.
void RotateRgb1(Image& image);
// Red takes green, green takes blue, blue takes red.
void RotateRgb2(Image& image);
// Every channel c becomes 128 + c / 2.
void Saturation(Image& image);
// 64-pixel tiles with a 4-pixel bevel.
void Tiles(Image& image);
// 124-pixel woven pattern of shaded bands.
void Weave(Image& image);

} // namespace effects
