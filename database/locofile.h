// The locomotive data file: a plain sequence of LocoRecords, reached through LocoFileCommand.
#pragma once

#include "locorecord.h"

#include <cstdint>
#include <cstdio>

constexpr int MAX_LOCOS = 200;
constexpr int LOCO_SLOT_SIZE = 32;  // a listed name and its terminator

extern LocoRecord recCurrent;
extern FILE *fpLocoFile;
extern int16_t nLocoCount;
extern char *pszLocoNames[MAX_LOCOS];
extern char szLocoNames[MAX_LOCOS][LOCO_SLOT_SIZE];
// 1 when the last command was a store that wrote recCurrent to the file; 0 after a store that
// was refused (the file full, or no file open) and after every other command.
extern int16_t bLocoRecordStored;

// 'I' open or create, 'V' list, 'L' load, 'S' store, 'D' delete, any other closes.
// Returns nLocoCount as the command leaves it. Names are looked up and stored cut to
// LOCO_NAME_MAX characters. After a failed open, or a close, the file commands only tell the user
// that the data file is not open.
int16_t LocoFileCommand(const char *name, char command, const char *dataFileName,
                        const char *tempFileName);

FILE *OpenLocoFile(const char *fileName);
int16_t ListLocoNames(FILE *stream);
int CompareLocoNames(const void *a, const void *b);
void LoadLocoRecord(const char *name, FILE *stream);
// Stores recCurrent under name: over the first record of that name, or appended, unless the file
// holds MAX_LOCOS records already.
FILE *StoreLocoRecord(const char *name, const char *dataFileName, FILE *stream);
// Drops the first record of that name. Both this and CompactLocoFile write a full copy of the
// file to tempFileName, then replace the data file in one step with the records not named
// "zzzzzz".
FILE *DeleteLocoRecord(const char *name, const char *dataFileName, FILE *stream,
                       const char *tempFileName);
FILE *CompactLocoFile(const char *dataFileName, FILE *stream, const char *tempFileName);
