// A table counted from 1, as the program counts its tables: N elements at
// 1..N, indexed by an int. An index outside 1..N is a fault of the program,
// never a value to read: it ends the program with a message on standard
// error instead of reading or writing past the table.
#pragma once

#include <array>
#include <cstddef>

namespace vespra {

// Writes the message and aborts; out of line, so the check in every index
// stays a compare and a branch.
[[noreturn]] void OneBasedIndexFault(int index, int size);

template <class T, int N>
class OneBased {
    static_assert(N >= 1);

public:
    constexpr OneBased() = default;
    // Elements 1..N from a list written in order, for a constant table.
    constexpr explicit OneBased(const std::array<T, N>& items) : items_(items) {}

    static constexpr int Size() { return N; }

    constexpr T& operator[](int index) { return items_[Checked(index)]; }
    constexpr const T& operator[](int index) const { return items_[Checked(index)]; }

    // Elements 1..N in order.
    constexpr T* begin() { return items_.data(); }
    constexpr T* end() { return items_.data() + N; }
    constexpr const T* begin() const { return items_.data(); }
    constexpr const T* end() const { return items_.data() + N; }

    bool operator==(const OneBased&) const = default;

private:
    static constexpr std::size_t Checked(int index) {
        if (index < 1 || index > N) OneBasedIndexFault(index, N);
        return static_cast<std::size_t>(index - 1);
    }
    std::array<T, N> items_{};
};

}  // namespace vespra
