/*
 * Runs the source's decoding on a thread ahead of the reader: read() fills the ring band by band
 * and publishes m_filled, while nextRow() turns filled slots into rows and hands whole bands back
 * through m_freed. Both sides share only the state under m_mutex and wake each other through
 * m_changed. The constructor starts the thread last and the destructor stops it before anything is
 * destroyed.
 */
#include "pipelinedrows.h"

#include <algorithm>
#include <system_error>
#include <utility>

PipelinedRows::PipelinedRows(RowSource& source, CoreLease core, int bandRows, int bands,
                             const ThreadStart& start)
    : m_source(source), m_width(source.width()), m_height(std::max(source.height(), 0)),
      m_bandRows(std::max(bandRows, 1)), m_ringRows(m_bandRows * std::max(bands, 1)),
      m_rowBytes(m_width > 0 ? source.rowDataBytes() : 0),
      m_ring(static_cast<size_t>(std::min(m_ringRows, m_height)) * m_rowBytes), m_core(std::move(core)) {
    // Started once everything above is ready.
    try {
        m_thread = start([this] { read(); });
    } catch (const std::system_error&) {
        // When no thread can be started, nextRow() asks the source directly, so the core and the
        // ring are given up at once.
        m_direct = true;
        m_core.release();
        m_ring = std::vector<uint8_t>();
    }
}

PipelinedRows::~PipelinedRows() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    // m_stop is set first so that a read() waiting for a free band returns; replacing the jthread
    // then joins it.
    m_thread = std::jthread(); // joins
}

void PipelinedRows::read() {
    for (int row = 0; row < m_height; ++row) {
        if (row % m_bandRows == 0) {
            // A new band: published what came before, then wait for its place in the ring to be free.
            std::unique_lock lock(m_mutex);
            m_filled = row;
            m_changed.notify_all();
            // A row may be read only while it is less than a ring ahead of the freed rows: with
            // 16-row bands and 4 bands (64 rows), row 64 waits until the reader has freed the
            // first band, making m_freed 16.
            m_changed.wait(lock, [&] { return m_stop || row - m_freed < m_ringRows; });
            if (m_stop)
                return;
        }
        bool read = false;
        std::exception_ptr thrown;
        try {
            read = m_source.readRowData(slot(row));
        } catch (...) {
            thrown = std::current_exception();
        }
        if (!read) {
            const std::lock_guard lock(m_mutex);
            // The rows before the failing one stay available; the reader meets the end, or the
            // exception, at this row.
            m_filled = row;
            m_ended = true;
            m_thrown = thrown;
            m_changed.notify_all();
            return;
        }
    }
    const std::lock_guard lock(m_mutex);
    m_filled = m_height;
    m_ended = true;
    m_changed.notify_all();
}

const uint8_t* PipelinedRows::nextRow() {
    if (m_handedOut >= m_height)
        return nullptr;
    if (m_direct) {
        const uint8_t* row = m_source.nextRow();
        m_handedOut = row ? m_handedOut + 1 : m_height;
        return row;
    }
    // The lock is taken only at a band's first row or when the reader has caught up with the rows
    // it last saw filled.
    if (m_handedOut % m_bandRows == 0 || m_handedOut == m_knownFilled) {
        std::unique_lock lock(m_mutex);
        // The rows handed out before this one are done with: their bands go back to the reading thread.
        if (const int done = m_handedOut - m_handedOut % m_bandRows; done != m_freed) {
            m_freed = done;
            m_changed.notify_all();
        }
        m_changed.wait(lock, [&] { return m_filled > m_handedOut || m_ended; });
        m_knownFilled = m_filled;
        // Nothing more was filled and the reading has ended, so the rows end here.
        if (m_knownFilled == m_handedOut) {
            if (m_thrown)
                std::rethrow_exception(std::exchange(m_thrown, nullptr));
            m_handedOut = m_height; // the source gives no more rows
            return nullptr;
        }
    }
    return m_source.rowFromData(slot(m_handedOut++));
}
