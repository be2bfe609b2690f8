// Aqualume's own pictures, written as aqualume/<id>.bmp.
#include "../artwork_table.h"
#include "aqualume_pictures.h"

namespace artwork::aqualume {
namespace {

// Resource id 216 is a 130 x 13 strip of 10 cells, so each cell is 13 x 13.
const BitmapArt kBitmaps[] = {
    {216, 130, 13, 10, Backdrop::kPaper, DrawSpiralityStrip,
     "spirality: none, S-curve, four-armed whirl, mirrored whirl, mirrored S-curve; each pressed "
     "cell shows the state a release steps to"},
};

// Nothing outside this file can name this unnamed-namespace object, so kBitmaps reaches other code
// only through its construction.
const DeliverableArtwork kRegistration("aqualume", kBitmaps);

}  // namespace
}  // namespace artwork::aqualume
