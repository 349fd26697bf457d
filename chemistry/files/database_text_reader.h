#pragma once
// Reads a strand database text file: the tab-separated records the database writes, the
// older five-lines-per-record form, or a bare list of sequences.
#include <memory>

#include "chemistry/files/db_list.h"
#include "chemistry/files/text_scanner.h"

// Reads the whole file with the first layout that fits it and returns the new list
// (fields are kept whole, however long);
// selectedCount gets the number of records with the selected mark. An empty file gives
// an empty list. A file that fits no layout shows message code 2 with its path and
// throws CUserException.
std::unique_ptr<CDBList> LoadDatabaseText(CTextScanner& scanner, LONG& selectedCount);
