#pragma once

class Image;
class RandomSource;

// Slow, literal forms of the image effects that have fast forms in the engine: every pixel
// computed straight from the definition. Tests compare the two pixel for pixel.
namespace oracle {

void Blur(Image& image);
void Pixelate(Image& image);
// The edge lines come from the engine's PuzzleEdgePixels; shading and corner darkening are literal.
void Puzzle(Image& image, RandomSource& random);
void Ripples(Image& image);
void RepeatTile(Image& image);
void RepeatSeamless(Image& image);
void ChessBoard(Image& image);
void Tiles(Image& image);
void Weave(Image& image);

} // namespace oracle
