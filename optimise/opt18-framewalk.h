// Walks of a frame local through FSR2 itself instead of a copy in FSR0.
#pragma once

struct basic_block;

// 1 when any walk was rewritten. returns_through_fsr0: the function returns
// a structure, which its caller copies from FSR0 on.
int opt_walk_frame_through_fsr2(basic_block *first, bool returns_through_fsr0);
