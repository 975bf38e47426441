-- Lumivar tables for Microsoft SQL Server. Run it in the database named in the
-- settings file, for example:
--   sqlcmd -S server -d LumivarDB -i sqlserver.sql
-- or with FreeTDS's tsql / isql.

CREATE TABLE dbo.PC (
    ID          INT IDENTITY(1, 1) NOT NULL CONSTRAINT PK_PC PRIMARY KEY,
    PCISIM      NVARCHAR(255) NULL,
    PCACIKLAMA1 NVARCHAR(255) NULL,
    PCACIKLAMA2 NVARCHAR(255) NULL,
    PCACIKLAMA3 NVARCHAR(255) NULL
);
CREATE INDEX IX_PC_PCISIM ON dbo.PC (PCISIM);

-- TarihZaman is the server's local date and time at insert.
CREATE TABLE dbo.HAREKET (
    PCIP       NVARCHAR(50)  NULL,
    PCISIM     NVARCHAR(255) NULL,
    TarihZaman DATETIME NOT NULL CONSTRAINT DF_HAREKET_TarihZaman DEFAULT (GETDATE())
);
CREATE INDEX IX_HAREKET_PCISIM ON dbo.HAREKET (PCISIM);
CREATE INDEX IX_HAREKET_PCIP ON dbo.HAREKET (PCIP);
GO
