// Document-sized buffers (tens of megabytes). On virtual machines a first touch of fresh
// memory costs a page fault per 4 KB page, and for a 20 MB document those faults cost more
// than the work itself. Asking for transparent huge pages on the block before its first use
// turns thousands of faults into a few dozen.
#pragma once

#include <cstddef>

namespace kermela::core {

void advise_large_buffer(void* data, std::size_t size);

// Reserves room for `size` elements in a string or vector and advises the block, before
// anything is written to it.
template <class Container>
void reserve_large(Container& buffer, std::size_t size) {
    buffer.reserve(size);
    advise_large_buffer(buffer.data(), buffer.capacity() * sizeof(*buffer.data()));
}

}  // namespace kermela::core
