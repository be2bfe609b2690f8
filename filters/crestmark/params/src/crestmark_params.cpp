#include "corvane/crestmark/crestmark_params.h"

namespace corvane::crestmark {
namespace {

constexpr FieldEntry kEntries[] = {
    {0, 7},   {1, 7},   {2, 7},   {3, 7},   {4, 7},   {6, 7},   {8, 7},   {10, 6},
    {5, 7},   {7, 7},   {9, 7},   {11, 6},  {12, 26}, {13, 7},  {14, 7},  {16, 7},
    {17, 7},  {18, 4},  {19, 4},  {20, 7},  {21, 4},  {22, 4},  {23, 4},  {24, 4},
    {25, 7},  {26, 7},  {27, 7},  {28, 7},  {15, 18}, {29, 7},  {30, 7},  {31, 7},
    {32, 7},  {33, 7},  {34, 7},  {35, 7},  {36, 6},  {37, 7},  {38, 4},  {39, 4},
    {40, 4},  {kFieldTableEnd, 0},
};

static_assert(CountFields(kEntries) == 41);
static_assert(CountFieldBits(kEntries) == 287);

}  // namespace

const FieldTable kCrestmarkFieldTable{kEntries};

}  // namespace corvane::crestmark
