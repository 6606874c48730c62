#pragma once

namespace kolvar::exports {

// The maker's addresses that the documents name in their head and footer.
inline constexpr const char* kMakerWebAddress = "https://kolvar.example.org";
inline constexpr const char* kMakerMailAddress = "kolvar@example.org";

} // namespace kolvar::exports
