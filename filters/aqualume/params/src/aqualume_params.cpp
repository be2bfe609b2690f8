#include "corvane/aqualume/aqualume_params.h"

namespace corvane::aqualume {
namespace {

constexpr FieldEntry kEntries[] = {
    {0, 9},   {1, 9},   {2, 9},   {3, 9},   {4, 7},   {6, 7},   {8, 7},  {10, 7},
    {12, 6},  {5, 7},   {7, 7},   {9, 7},   {11, 7},  {13, 6},  {14, 14}, {15, 16},
    {16, 26}, {17, 7},  {18, 7},  {19, 14}, {20, 7},  {21, 7},  {22, 7}, {23, 7},
    {24, 7},  {25, 4},  {26, 4},  {27, 4},  {28, 4},  {29, 2},  {30, 2}, {kFieldTableEnd, 0},
};

static_assert(CountFields(kEntries) == 31);
static_assert(CountFieldBits(kEntries) == 243);

}  // namespace

const FieldTable kAqualumeFieldTable{kEntries};

}  // namespace corvane::aqualume
