-- Lumivar tables for the embedded SQLite engine (data/<catalog>.sqlite in the install folder).
-- The column widths are enforced as SQL Server would, so both engines refuse the same rows.

CREATE TABLE PC (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    PCISIM      VARCHAR(255) CHECK (length(PCISIM) <= 255),
    PCACIKLAMA1 VARCHAR(255) CHECK (length(PCACIKLAMA1) <= 255),
    PCACIKLAMA2 VARCHAR(255) CHECK (length(PCACIKLAMA2) <= 255),
    PCACIKLAMA3 VARCHAR(255) CHECK (length(PCACIKLAMA3) <= 255)
);
CREATE INDEX IX_PC_PCISIM ON PC (PCISIM);

-- TarihZaman is the server's local date and time at insert.
CREATE TABLE HAREKET (
    PCIP       VARCHAR(50)  CHECK (length(PCIP) <= 50),
    PCISIM     VARCHAR(255) CHECK (length(PCISIM) <= 255),
    TarihZaman DATETIME NOT NULL DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX IX_HAREKET_PCISIM ON HAREKET (PCISIM);
CREATE INDEX IX_HAREKET_PCIP ON HAREKET (PCIP);
