#include "corvane/tessaform/tessaform_params.h"

namespace corvane::tessaform {
namespace {

constexpr FieldEntry kEntries[] = {
    {0, 8},   {1, 8},   {2, 32},  {4, 2},   {5, 7},   {6, 7},   {7, 7},   {8, 7},
    {9, 7},   {10, 7},  {11, 7},  {12, 18}, {13, 2},  {14, 6},  {15, 18}, {16, 7},
    {17, 2},  {18, 7},  {19, 7},  {20, 26}, {21, 18}, {22, 7},  {23, 7},  {24, 14},
    {25, 7},  {26, 14}, {27, 14}, {28, 7},  {29, 2},  {30, 7},  {31, 7},  {32, 18},
    {33, 4},  {34, 7},  {kFieldTableEnd, 0},
};

static_assert(CountFields(kEntries) == 34);
static_assert(CountFieldBits(kEntries) == 325);

}  // namespace

const FieldTable kTessaformFieldTable{kEntries};

}  // namespace corvane::tessaform
