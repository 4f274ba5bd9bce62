#pragma once

// The program's allocator keeps the memory it has freed instead of handing it back to the system after every
// large document or list. By default glibc returns the top of its heap past 128 KB and maps each block past
// its threshold afresh, so that signing, validating or listing the same sizes again faults in the same pages
// again: on a busy machine that took a third of the time of signing an invoice. Called once, first thing in
// main.
void ManterMemoriaDoAlocador();
