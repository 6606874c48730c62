#pragma once

// The ".srt" catalog file format (reader and writer); filled in by the catalog module.
