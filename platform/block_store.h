#pragma once

#include <QStringView>

#include <memory>
#include <vector>

// An append-only list in blocks of BlockSize items that never move: growing it copies
// nothing, and the blocks are small enough for the allocator to hand them to the next
// list after this one is freed. No call fails but for memory.
template <typename T, qsizetype BlockSize = 4096> class BlockList {
  public:
    void push_back(const T& item) {
        if (m_size % BlockSize == 0)
            m_blocks.push_back(std::make_unique_for_overwrite<T[]>(BlockSize));
        m_blocks.back()[m_size % BlockSize] = item;
        ++m_size;
    }
    const T& operator[](qsizetype index) const {
        return m_blocks[index / BlockSize][index % BlockSize];
    }
    qsizetype size() const { return m_size; }
    // Keeps the first count items; count is at most size().
    void truncate(qsizetype count) {
        m_size = count;
        m_blocks.resize((count + BlockSize - 1) / BlockSize);
    }

  private:
    std::vector<std::unique_ptr<T[]>> m_blocks;
    qsizetype m_size = 0;
};

// Texts appended one after another into blocks that never move: a long series of
// appends copies each character once, and a freed store leaves blocks that the next
// one reuses. A text is found again by the place that append() gave and its length;
// its view stays valid until clear() or the store's end. No call fails but for memory.
class TextStore {
  public:
    // The block's number above OffsetBits, the text's start in the block below them.
    using Place = quint64;
    static constexpr int OffsetBits = 14;

    Place append(QStringView text);
    QStringView text(Place place, qsizetype size) const {
        if (size == 0)
            return {};
        return {m_blocks[place >> OffsetBits].get() + (place & (BlockChars - 1)), size};
    }
    void clear();

  private:
    static constexpr qsizetype BlockChars = qsizetype(1) << OffsetBits;

    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    qsizetype m_used = BlockChars; // in the last block; a full block takes no more text
};
