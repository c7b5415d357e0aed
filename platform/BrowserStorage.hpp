#pragma once

namespace platform {

// In a browser the data folder is a copy in memory of what the page keeps in IndexedDB:
// every durable write asks the page to copy the folder back (the page runs one copy at a
// time and coalesces the requests). Nothing to do on the desktop.
void StoredFilesChanged();

}  // namespace platform
