#pragma once

#include <array>
#include <cstdint>

// One word of bit fields, laid out from bit 0 upward in the order of Field's
// enumerators, each as wide as Widths says. Storing a value keeps only as
// many of its low bits as the field is wide, so a field never spills into
// its neighbour.
template <typename Field, std::size_t FieldCount, const std::array<unsigned, FieldCount> &Widths>
class OVDocumentFlagWord
{
public:
    static constexpr unsigned width(Field field) { return Widths[std::size_t(field)]; }

    unsigned value(Field field) const { return (m_word >> offset(field)) & mask(field); }
    bool isSet(Field field) const { return value(field) != 0; }

    void setValue(Field field, unsigned value)
    {
        m_word = (m_word & ~(mask(field) << offset(field))) | ((value & mask(field)) << offset(field));
    }

    std::uint32_t word() const { return m_word; }
    void setWord(std::uint32_t word) { m_word = word; }

    bool operator==(const OVDocumentFlagWord &) const = default;

private:
    static constexpr unsigned offset(Field field)
    {
        unsigned offset = 0;
        for (std::size_t i = 0; i < std::size_t(field); ++i)
            offset += Widths[i];
        return offset;
    }
    static constexpr std::uint32_t mask(Field field) { return (std::uint32_t(1) << width(field)) - 1; }

    std::uint32_t m_word = 0;
};
