/*
 * Copies texts into fixed-size character blocks and packs each text's block number and offset into
 * a Place, which text() splits again.
 */
#include "platform/block_store.h"

#include <algorithm>

TextStore::Place TextStore::append(QStringView text) {
    const qsizetype size = text.size();
    if (size == 0)
        return 0;
    // The long text starts at offset 0, and marking the block full makes the next append open a
    // fresh one.
    if (size > BlockChars) { // a block of its own, exactly as long
        m_blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(size));
        std::copy_n(text.utf16(), size, m_blocks.back().get());
        m_used = BlockChars;
        return Place(m_blocks.size() - 1) << OffsetBits;
    }
    if (m_used + size > BlockChars) {
        m_blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(BlockChars));
        m_used = 0;
    }
    std::copy_n(text.utf16(), size, m_blocks.back().get() + m_used);
    const Place place = (Place(m_blocks.size() - 1) << OffsetBits) | Place(m_used);
    m_used += size;
    return place;
}

void TextStore::clear() {
    m_blocks.clear();
    // With no last block, the first append after clear() opens a new block.
    m_used = BlockChars;
}
