#pragma once

#include "corelease.h"
#include "rowsource.h"
#include "threadstart.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

// The rows of another source, read on a thread of its own ahead of the reader: the reading thread
// fills a fixed ring of bands of rows' data (RowSource::readRowData) and waits while every band is
// full; the reader waits while the band it is at is not yet filled, and makes each row from its
// data itself. So a decoder runs on one core while the rows it has already decoded are used on
// another, and no more than the ring is ever held. The rows, and where the
// source fails, are the source's own: a row the source cannot give ends the rows there, and an
// exception the source throws is thrown again by nextRow() at that row. When no thread can be
// started, the rows are read on the reader's thread, one after another, as the source gives them.
class PipelinedRows final : public RowSource {
public:
    // Starts reading source, which must outlive this and is not to be touched by anyone else until
    // this is gone, on a thread that holds core (started by start); bands of bandRows rows each.
    PipelinedRows(RowSource& source, CoreLease core, int bandRows = 16, int bands = 4,
                  const ThreadStart& start = StartSystemThread);
    // Stops the reading thread after the row it is at.
    ~PipelinedRows() override;
    PipelinedRows(const PipelinedRows&) = delete;
    PipelinedRows& operator=(const PipelinedRows&) = delete;

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    const uint8_t* nextRow() override;

private:
    void read();
    uint8_t* slot(int row) { return m_ring.data() + static_cast<size_t>(row % m_ringRows) * m_rowBytes; }

    RowSource& m_source;
    const int m_width, m_height, m_bandRows, m_ringRows;
    const size_t m_rowBytes;
    std::vector<uint8_t> m_ring;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Guarded by m_mutex: the rows read so far, the rows the reader is done with (their bands are
    // free again), whether the source has stopped giving rows, and what it threw.
    int m_filled = 0;
    int m_freed = 0;
    bool m_ended = false;
    bool m_stop = false;
    std::exception_ptr m_thrown;

    // The reader's own: the rows handed out and how many of them were known to be filled.
    int m_handedOut = 0;
    int m_knownFilled = 0;

    CoreLease m_core;
    // No thread could be started: nextRow() reads the source itself.
    bool m_direct = false;
    std::jthread m_thread;
};
