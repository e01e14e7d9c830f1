#pragma once
namespace brax {
/// Orders records 1..playerCount by score, highest first, by an insertion
/// sort that moves whole records and never passes equal scores, so records
/// with equal scores keep the order they had.
void sortPlayersByScore();
}  // namespace brax
