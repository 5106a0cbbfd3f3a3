#pragma once

// Each prints its rows of the table.
namespace bench {
void BenchFileList();
void BenchCopyMode();
}  // namespace bench
