// Little-endian fields of the file formats the layer reads (bitmaps, icons). Every read is
// checked against the end of the bytes: a field that does not lie wholly inside them reads as
// zero, so a parser that forgets a length check still cannot read past its buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

class ByteFields {
  public:
    explicit ByteFields(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    // Whether `count` bytes from `offset` on lie inside, without overflowing on huge values.
    bool holds(std::size_t offset, std::size_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    // The `count` bytes from `offset` on; empty when they do not all lie inside.
    std::span<const std::uint8_t> slice(std::size_t offset, std::size_t count) const {
        return holds(offset, count) ? bytes_.subspan(offset, count)
                                    : std::span<const std::uint8_t>{};
    }

    std::uint8_t u8(std::size_t at) const { return holds(at, 1) ? bytes_[at] : 0; }
    std::uint16_t u16(std::size_t at) const {
        return holds(at, 2) ? static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8) : 0;
    }
    std::uint32_t u32(std::size_t at) const {
        if (!holds(at, 4))
            return 0;
        return static_cast<std::uint32_t>(bytes_[at]) |
               static_cast<std::uint32_t>(bytes_[at + 1]) << 8 |
               static_cast<std::uint32_t>(bytes_[at + 2]) << 16 |
               static_cast<std::uint32_t>(bytes_[at + 3]) << 24;
    }
    std::int32_t s32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }

  private:
    std::span<const std::uint8_t> bytes_;
};

} // namespace platform
