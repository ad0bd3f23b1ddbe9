// The start scene's side of the data server: the check file that names the current
// data folder, the server's version list compared with the local one, and the
// version list fetched before a first download with its purge of stale files.
//
// Addresses are built from intro's texts: htt + host + uri + "current.txt" for the
// check file, htt + host + uri + folder + "crc.bin" for the version list (the port
// is downloader::port; it is named in the address only when it is not the default).
// The version lists themselves are intro::cr1 (local), cr2 (server, last check) and
// cr3 (the version to record with each download).
#pragma once

#include <string>

#include "platform/engine/task.h"
#include "platform/net/http.h"

namespace mh {

// The pending version-list request.
inline plat::net::HttpRequest ww;

// How long getDFolder waits for the check file, in seconds of real time.
inline double checkFileWait = 10.0;

// The local version list intro::dataPath + "crc.bin" into intro::cr1 (unchanged
// when the file is missing).
void readCrc();

// Reads the check file synchronously (at most checkFileWait) and sets intro::folder
// to its last line, trimmed, + "/". True on success.
bool getDFolder();

// Resumable task: compares the server's version list with the local one, setting
// intro::cr2, cr3, dif, hasUpdate, responded and hasInternet.
plat::Task checkUpdate();

// Resumable task: reads the server's version list into intro::cr3 before a first
// download, purges stale files, and sets intro::gotCrc or intro::crcfail.
plat::Task getCrc();

// The stale-file purge over the data-file table against intro::cr3.
void purgeStale();

// The address of a file on the data server: htt + host [+ ":" port] + uri + path.
std::string serverUrl(const std::string& path);

}  // namespace mh
