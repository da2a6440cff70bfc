#pragma once

#include <string>
#include <string_view>

namespace cutter {

// The maker's version page: its first line names the newest version.
inline constexpr const char* kVersionPageURL = "https://www.talvenor.example/quillmark/version.txt";

// The running version as the page writes it: major, minor and bug run
// together (1.2.3 gives "123", 2.0.10 gives "2010").
std::string versionText(int major, int minor, int bug);

// The page's first line: everything before the first carriage return (a line
// feed is no separator).
std::string firstLine(std::string_view content);

// True when line sorts strictly after the running version, compared as text
// without regard to case, so "1210" is older than "129".
bool namesNewerVersion(std::string_view line, std::string_view runningVersion);

// The version request goes to HTTPS servers; plain HTTP only to a test server
// on 127.0.0.1.
bool acceptableVersionURL(const std::string& url);

// Whether a request to url needs a network connection (loopback does not).
bool needsNetwork(const std::string& url);

}  // namespace cutter
