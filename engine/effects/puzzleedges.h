#pragma once

#include <vector>

class RandomSource;

namespace effects {

struct PuzzlePixel {
    int x;
    int y;
};

// The pixels of the jigsaw edge lines of a width x height picture (only those inside it; a pixel
// may repeat). Takes, in order, the draws of the jittered grid points and of the knob sides.
std::vector<PuzzlePixel> PuzzleEdgePixels(int width, int height, RandomSource& random);

} // namespace effects
