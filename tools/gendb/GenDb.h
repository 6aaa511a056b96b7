#pragma once

// Card numbers that the generated database is known to hold.
namespace GenDb {

// An ordinary member with exactly KnownConsumptions consumptions.
inline constexpr const char *KnownMemberId = "5A17C0DE0001";
inline constexpr int KnownConsumptions = 1000;

} // namespace GenDb
