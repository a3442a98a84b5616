// Descriptions shown under the modern battle lists. Each returns a one-line
// ASCII text ending with a full stop, or null for an id without one.
// Technique and skill ids are passed with the list's flag bit (bit 7)
// already removed.
#pragma once

const char* battledesc_tech(int id);   // ids 1-40
const char* battledesc_skill(int id);  // ids 1-54
const char* battledesc_item(int id);   // ids 1-255, 28 of them described
