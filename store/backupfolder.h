#pragma once

#include <ctime>
#include <string>

// The name of a backup of the data folder made at moment: "Orviascape - Backup YYYYMMDD-HHMMSS" in
// local time.
std::string BackupFolderName(std::time_t moment);

// Makes a new, empty backup folder for moment inside target, creating target and the folders above
// it when missing, and returns the new folder's name: BackupFolderName(moment), or that name with
// " (2)", " (3)" ... appended when a folder of that name exists already (two backups in one second),
// so that a backup never goes into another one's folder. Empty when no folder could be made.
std::string CreateBackupFolder(const std::string& target, std::time_t moment);
