/*
 * Default row-data reading, which copies one made row, and draining a row source into a newly
 * allocated picture.
 */
#include "rowsource.h"

#include "decodebudget.h"

#include <cstring>

bool RowSource::readRowData(uint8_t* data) {
    const uint8_t* row = nextRow();
    if (row)
        std::memcpy(data, row, rowDataBytes());
    return row != nullptr;
}

bool ReadAllRows(RowSource& rows, Image& image) {
    // The picture is emptied first, so a failed budget check or row read never leaves the caller's
    // previous picture.
    image = Image();
    if (!WithinDecodeBudget(int64_t(rows.width()) * rows.height() * 3))
        return false;
    image = Image::Unfilled(rows.width(), rows.height());
    for (int y = 0; y < image.height(); ++y) {
        const uint8_t* row = rows.nextRow();
        if (!row)
            return false;
        std::memcpy(image.row(y), row, image.stride());
    }
    return true;
}
