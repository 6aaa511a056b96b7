#pragma once

#include <QString>

// Creates a new encrypted database file with every table and the delivered
// rows. Throws DbError; refuses to touch a file that already exists.
void createDatabase(const QString &path, const QString &password, const QString &adminPassword);

class Connection;

// Why the open database cannot serve as the program's database ("" when it
// can): the engine's quick check of every page, and every table present.
QString databaseProblem(Connection &conn);
