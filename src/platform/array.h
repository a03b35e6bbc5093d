#pragma once
// One-based (or any-based) arrays with a declared index range. Their memory
// layout is exactly that of a plain C array, so records built from them are
// their own file format. Every index is checked: an index outside the
// declared range throws IndexOutOfRange.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace platform {

class IndexOutOfRange : public std::out_of_range {
public:
    IndexOutOfRange(long index, long lo, long hi)
        : std::out_of_range("Индекс " + std::to_string(index) + " вне диапазона " +
                            std::to_string(lo) + ".." + std::to_string(hi)) {}
};

template <typename T, long Lo, long Hi>
struct Array {
    static_assert(Hi >= Lo, "empty index range");
    static constexpr long lo = Lo;
    static constexpr long hi = Hi;
    static constexpr std::size_t count = static_cast<std::size_t>(Hi - Lo + 1);

    T items[count];

    static constexpr bool contains(long i) { return i >= Lo && i <= Hi; }

    T& operator[](long i) {
        if (!contains(i)) throw IndexOutOfRange(i, Lo, Hi);
        return items[i - Lo];
    }
    const T& operator[](long i) const {
        if (!contains(i)) throw IndexOutOfRange(i, Lo, Hi);
        return items[i - Lo];
    }

    void fill(const T& v) {
        for (auto& x : items) x = v;
    }
    T* begin() { return items; }
    T* end() { return items + count; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }
};

// Two- and three-dimensional arrays are arrays of arrays: row-major, the first
// index the outer one.
template <typename T, long Lo1, long Hi1, long Lo2, long Hi2>
using Array2 = Array<Array<T, Lo2, Hi2>, Lo1, Hi1>;

template <typename T, long Lo1, long Hi1, long Lo2, long Hi2, long Lo3, long Hi3>
using Array3 = Array<Array<Array<T, Lo3, Hi3>, Lo2, Hi2>, Lo1, Hi1>;

}  // namespace platform
