#include "sqlstatements.h"

#include <QRegularExpression>
#include <QStringView>

#include <atomic>

namespace {

using Piece = SqlPiece;

// Every walk of the lexer over a text, for the test hook.
std::atomic<qint64> lexWalks{0};

// Hands each span of `spans` to `visit`, in order, as the lexer reported it.
template<typename Visit>
void replay(const QList<SqlSpan> &spans, Visit visit)
{
    for (const SqlSpan &span : spans)
        visit(span.kind, span.begin, span.end);
}

struct Dialect
{
    explicit Dialect(const QString &driver)
        : postgres(driver == QLatin1String("QPSQL"))
        , mysql(driver == QLatin1String("QMYSQL") || driver == QLatin1String("QMARIADB"))
        , mariadb(driver == QLatin1String("QMARIADB"))
        , sqlite(driver == QLatin1String("QSQLITE"))
        , firebird(driver == QLatin1String("QIBASE"))
    {
    }
    bool postgres;
    bool mysql;
    bool mariadb;
    bool sqlite;
    bool firebird;
};

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool isIdentifierStart(QChar c)
{
    return isAsciiLetter(c) || c == QLatin1Char('_') || c.unicode() >= 0x80;
}

bool isIdentifierPart(QChar c)
{
    return isIdentifierStart(c) || (c.unicode() >= '0' && c.unicode() <= '9') || c == QLatin1Char('$');
}

// The white space of the servers' own lexers: ASCII only. A non-ASCII
// character, a no-break space included, is part of a name to them.
bool isSqlSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || (u >= '\t' && u <= '\r');
}

QStringView trimmedSql(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSqlSpace(text[begin]))
        ++begin;
    while (end > begin && isSqlSpace(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// Whether a piece makes its statement one to send: anything but blanks and
// comments. A text of comments alone is no statement (a server answers it
// with an error, or with nothing), except a block comment that MySQL and
// MariaDB run as code ("/*!…*/", "/*M!…*/"), which stays one in any dialect.
bool holdsStatement(Piece kind, QStringView piece)
{
    switch (kind) {
    case Piece::Code:
        return !trimmedSql(piece).isEmpty();
    case Piece::LineComment:
    case Piece::Separator:
        return false;
    case Piece::BlockComment:
        return piece.startsWith(QLatin1String("/*!")) || piece.startsWith(QLatin1String("/*M!"));
    default:
        return true;
    }
}

// The index just past the quoted text opened at `start`, or the end of the
// text when it is not closed. A doubled quote character stays inside; with
// escapes a backslash takes the next character with it.
int quotedEnd(const QChar *s, int n, int start, QChar quote, bool escapes)
{
    int j = start + 1;
    while (j < n) {
        const QChar c = s[j];
        if (escapes && c == QLatin1Char('\\')) {
            j += 2;
            continue;
        }
        if (c == quote) {
            if (j + 1 < n && s[j + 1] == quote) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return n;
}

// The words that decide where a statement ends.
enum class Word {
    Other,
    Aggregate,
    Atomic,
    Begin,
    Case,
    Create,
    Declare,
    Definer,
    Do,
    Else,
    Elseif,
    End,
    Event,
    Exists,
    Explain,
    Function,
    Handler,
    If,
    Loop,
    Not,
    On,
    Or,
    Procedure,
    Repeat,
    Replace,
    Temp,
    Then,
    Trigger,
    When,
    While,
};

// `word` equals the lower-case ASCII keyword `key` in any letter case
// (`word` is no longer than `key`).
bool sameWord(QStringView word, const char *key)
{
    for (qsizetype k = 0; k < word.size(); ++k) {
        const char16_t u = word[k].unicode();
        const char16_t lower = (u >= 'A' && u <= 'Z') ? char16_t(u + 32) : u;
        if (lower != char16_t(key[k]))
            return false;
    }
    return true;
}

Word keyword(QStringView w)
{
    switch (w.size()) {
    case 2:
        return sameWord(w, "or") ? Word::Or : sameWord(w, "if") ? Word::If : sameWord(w, "do") ? Word::Do
            : sameWord(w, "on") ? Word::On : Word::Other;
    case 3:
        return sameWord(w, "end") ? Word::End : sameWord(w, "not") ? Word::Not : Word::Other;
    case 4:
        return sameWord(w, "case") ? Word::Case : sameWord(w, "temp") ? Word::Temp
            : sameWord(w, "loop") ? Word::Loop : sameWord(w, "then") ? Word::Then
            : sameWord(w, "else") ? Word::Else : sameWord(w, "when") ? Word::When : Word::Other;
    case 5:
        return sameWord(w, "begin") ? Word::Begin : sameWord(w, "event") ? Word::Event
            : sameWord(w, "while") ? Word::While : Word::Other;
    case 6:
        return sameWord(w, "create") ? Word::Create : sameWord(w, "repeat") ? Word::Repeat
            : sameWord(w, "elseif") ? Word::Elseif : sameWord(w, "atomic") ? Word::Atomic
            : sameWord(w, "exists") ? Word::Exists : Word::Other;
    case 7:
        return sameWord(w, "trigger") ? Word::Trigger : sameWord(w, "explain") ? Word::Explain
            : sameWord(w, "replace") ? Word::Replace : sameWord(w, "definer") ? Word::Definer
            : sameWord(w, "declare") ? Word::Declare : sameWord(w, "handler") ? Word::Handler : Word::Other;
    case 8:
        return sameWord(w, "function") ? Word::Function : Word::Other;
    case 9:
        return sameWord(w, "procedure") ? Word::Procedure : sameWord(w, "temporary") ? Word::Temp
            : sameWord(w, "aggregate") ? Word::Aggregate : Word::Other;
    default:
        return Word::Other;
    }
}

// Follows one statement's code, token by token, to tell whether a ";" in it
// ends the statement:
//   PostgreSQL  not inside parentheses, nor inside the BEGIN … END body of a
//               CREATE [OR REPLACE] FUNCTION or PROCEDURE (CASE … END nests
//               there);
//   SQLite      in CREATE [TEMP] TRIGGER only the ";" after the body's END
//               (a ";", then END, then this ";"), as sqlite3_complete() reads;
//   MySQL       not inside the BEGIN … END blocks of a CREATE PROCEDURE,
//               FUNCTION, TRIGGER or EVENT, nor inside MariaDB's BEGIN NOT
//               ATOMIC … END. In a body, BEGIN opens a block only as a
//               statement (at the start of a statement of the body, after a
//               label, or as the body of a handler) and END closes one only as
//               a statement keyword: at the start of a statement, followed by
//               ";", a label or the end (END IF, END LOOP, END WHILE, END
//               REPEAT and END CASE close nothing). Anywhere else END closes a
//               CASE expression or is a name ("SELECT start, end FROM t").
//   Firebird    not inside the PSQL body of EXECUTE BLOCK or of CREATE, ALTER,
//               CREATE OR ALTER or RECREATE of a PROCEDURE, FUNCTION, TRIGGER
//               or PACKAGE: the body begins at AS (outside parentheses), and
//               a ";" there ends the statement only after its BEGIN … END
//               block (BEGIN and CASE open, END closes), so the declarations
//               before BEGIN stay in it too. Without AS (ALTER TRIGGER t
//               INACTIVE, an EXTERNAL routine) a ";" ends it as anywhere.
// Comments and white space are no tokens; quoted text is one.
class StatementEnds
{
public:
    explicit StatementEnds(const Dialect &dialect)
        : m_dialect(dialect)
    {
    }

    // A word of code; `qualified` when a "." stands right before it.
    void word(QStringView text, bool qualified)
    {
        const Word w = keyword(text);
        if (m_dialect.sqlite)
            sqliteToken(w);
        else if (m_dialect.postgres)
            postgresWord(qualified ? Word::Other : w);
        else if (m_dialect.mysql)
            mysqlWord(qualified ? Word::Other : w);
        else if (m_dialect.firebird && !qualified)
            firebirdWord(w, text);
    }

    // Any other character of code but white space and ";".
    void symbol(QChar c)
    {
        if (m_dialect.sqlite) {
            sqliteToken(Word::Other);
            return;
        }
        if (m_dialect.mysql)
            mysqlOther(c);
        else if (m_phase == Phase::Start || m_phase == Phase::Create || m_phase == Phase::CreateOr
                 || m_phase == Phase::CreateOrReplace || m_phase == Phase::Execute)
            m_phase = Phase::Plain;
        if (c == QLatin1Char('('))
            ++m_depth;
        else if (c == QLatin1Char(')') && m_depth > 0)
            --m_depth;
    }

    // A literal, a quoted name or a dollar-quoted body.
    void quoted()
    {
        if (m_dialect.sqlite)
            sqliteToken(Word::Other);
        else if (m_dialect.mysql)
            mysqlOther(QChar());
        else if (m_phase != Phase::Routine)
            m_phase = Phase::Plain;
    }

    // A ";" of code: true when it ends the statement (and a new one begins).
    bool semicolon()
    {
        if (m_dialect.sqlite) {
            if (m_sqlite == SqliteState::Trigger || m_sqlite == SqliteState::Semi) {
                m_sqlite = SqliteState::Semi;
                return false;
            }
        } else {
            if (m_pendingEnd)
                closeBlock();
            if ((m_dialect.postgres && m_depth > 0) || m_blocks > 0) {
                if (m_dialect.mysql)
                    startBodyStatement();
                return false;
            }
            if (m_psqlBody && !m_psqlClosed)
                return false;
        }
        *this = StatementEnds(m_dialect);
        return true;
    }

private:
    enum class Phase {
        Start,           // no token yet
        Create,          // CREATE
        CreateOr,        // CREATE OR
        CreateOrReplace, // CREATE OR REPLACE (and the rest of a MySQL prelude)
        DefinerIs,       // MySQL: … DEFINER
        DefinerValue,    // … DEFINER =
        DefinerUser,     // … DEFINER = user
        DefinerCall,     // … DEFINER = CURRENT_USER (
        DefinerHost,     // … DEFINER = user @
        TopBegin,        // MySQL: BEGIN as the first word
        TopBeginNot,     // … BEGIN NOT
        Execute,         // Firebird: EXECUTE as the first word
        Routine,         // a statement with a body
        Plain,           // any other statement
    };
    // The states of sqlite3_complete().
    enum class SqliteState { Start, Normal, Explain, Create, Trigger, Semi, End };

    void closeBlock()
    {
        m_pendingEnd = false;
        if (m_blocks > 0)
            --m_blocks;
    }

    // MySQL: a statement of a body begins.
    void startBodyStatement()
    {
        m_atStart = true;
        m_statement = Word::Other;
        m_caseDepth = 0;
        m_handler = false;
        m_labelCandidate = false;
        m_afterBegin = 0;
    }

    void openMysqlBlock()
    {
        ++m_blocks;
        startBodyStatement();
        m_afterBegin = 1;
    }

    // A word of a MySQL statement with a body: in its head, BEGIN (outside
    // parentheses, not a name after the kind of object or ON) opens the
    // body; inside the body, see the class comment.
    void mysqlRoutineWord(Word w)
    {
        if (m_blocks == 0) {
            if (w == Word::Begin && m_depth == 0 && m_prevWord != Word::Procedure && m_prevWord != Word::Function
                && m_prevWord != Word::Trigger && m_prevWord != Word::Event && m_prevWord != Word::Exists
                && m_prevWord != Word::On)
                openMysqlBlock();
            else
                m_prevWord = w;
            return;
        }
        if (m_pendingEnd) {
            m_pendingEnd = false;
            m_atStart = false;
            // END IF and its kin close nothing; END and a label close a block.
            if (w != Word::If && w != Word::Loop && w != Word::While && w != Word::Repeat && w != Word::Case)
                closeBlock();
            return;
        }
        if (m_afterBegin == 1 && w == Word::Not) {
            m_afterBegin = 2;
            return;
        }
        if (m_afterBegin == 2 && w == Word::Atomic) {
            m_afterBegin = 0;
            return;
        }
        m_afterBegin = 0;
        if (m_atStart) {
            switch (w) {
            case Word::End:
                m_pendingEnd = true;
                m_atStart = false;
                return;
            case Word::Begin:
                openMysqlBlock();
                return;
            case Word::Loop:
            case Word::Repeat:
            case Word::Else:
                return; // a statement follows
            default:
                m_statement = w;
                m_atStart = false;
                m_labelCandidate = true;
                return;
            }
        }
        m_labelCandidate = false;
        if (w == Word::Case) {
            ++m_caseDepth; // a CASE expression: a CASE statement stands at the start
            return;
        }
        if (w == Word::End) {
            if (m_caseDepth > 0)
                --m_caseDepth;
            return;
        }
        if (m_caseDepth > 0)
            return;
        if (m_statement == Word::Declare && w == Word::Handler) {
            m_handler = true;
        } else if (m_statement == Word::Declare && m_handler && w == Word::Begin && m_depth == 0) {
            openMysqlBlock();
        } else if ((w == Word::Then || w == Word::Else)
                   && (m_statement == Word::If || m_statement == Word::Elseif || m_statement == Word::Case
                       || m_statement == Word::When)) {
            m_atStart = true;
        } else if (w == Word::Do && m_statement == Word::While) {
            m_atStart = true;
        }
    }

    // A symbol (`c`) or quoted text (a null `c`) inside a MySQL body.
    void mysqlBodyOther(QChar c)
    {
        if (m_pendingEnd) {
            closeBlock();
            m_atStart = false;
        }
        m_afterBegin = 0;
        if (c == QLatin1Char(':') && m_labelCandidate) {
            m_atStart = true; // a label: its statement follows
            m_labelCandidate = false;
            return;
        }
        m_labelCandidate = c.isNull() && m_atStart; // a quoted label
        m_atStart = false;
    }

    // Inside a PostgreSQL body: BEGIN (outside parentheses) and CASE open,
    // END closes. The body holds no block of its own, so a BEGIN there is a
    // name.
    void bodyWord(Word w)
    {
        if (w == Word::Begin && m_depth == 0 && m_blocks == 0)
            ++m_blocks;
        else if (m_blocks == 0)
            return;
        else if (w == Word::Case)
            ++m_blocks;
        else if (w == Word::End)
            --m_blocks;
    }

    void postgresWord(Word w)
    {
        switch (m_phase) {
        case Phase::Start:
            m_phase = w == Word::Create ? Phase::Create : Phase::Plain;
            break;
        case Phase::Create:
            m_phase = w == Word::Or ? Phase::CreateOr
                : (w == Word::Function || w == Word::Procedure) ? Phase::Routine : Phase::Plain;
            break;
        case Phase::CreateOr:
            m_phase = w == Word::Replace ? Phase::CreateOrReplace : Phase::Plain;
            break;
        case Phase::CreateOrReplace:
            m_phase = (w == Word::Function || w == Word::Procedure) ? Phase::Routine : Phase::Plain;
            break;
        case Phase::Routine:
            bodyWord(w);
            break;
        default:
            break;
        }
    }

    static bool isWord(QStringView text, const char *key)
    {
        return text.size() == qsizetype(qstrlen(key)) && sameWord(text, key);
    }

    static bool firebirdModule(Word w, QStringView text)
    {
        return w == Word::Procedure || w == Word::Function || w == Word::Trigger || isWord(text, "package");
    }

    void firebirdWord(Word w, QStringView text)
    {
        switch (m_phase) {
        case Phase::Start:
            m_phase = (w == Word::Create || isWord(text, "alter") || isWord(text, "recreate")) ? Phase::Create
                : isWord(text, "execute") ? Phase::Execute : Phase::Plain;
            break;
        case Phase::Create:
            m_phase = w == Word::Or ? Phase::CreateOr : firebirdModule(w, text) ? Phase::Routine : Phase::Plain;
            break;
        case Phase::CreateOr:
            m_phase = (w == Word::Replace || isWord(text, "alter")) ? Phase::CreateOrReplace : Phase::Plain;
            break;
        case Phase::CreateOrReplace:
            m_phase = firebirdModule(w, text) ? Phase::Routine : Phase::Plain;
            break;
        case Phase::Execute:
            m_phase = isWord(text, "block") ? Phase::Routine : Phase::Plain;
            break;
        case Phase::Routine:
            if (!m_psqlBody)
                m_psqlBody = m_depth == 0 && isWord(text, "as");
            else if (m_psqlClosed)
                break;
            else if (w == Word::Begin)
                ++m_blocks;
            else if (m_blocks > 0 && w == Word::Case)
                ++m_blocks;
            else if (m_blocks > 0 && w == Word::End && --m_blocks == 0)
                m_psqlClosed = true;
            break;
        default:
            break;
        }
    }

    // The words between CREATE and the kind of object: OR REPLACE,
    // AGGREGATE and a DEFINER clause may stand there.
    void mysqlPrelude(Word w)
    {
        if (w == Word::Procedure || w == Word::Function || w == Word::Trigger || w == Word::Event)
            m_phase = Phase::Routine;
        else if (w == Word::Definer)
            m_phase = Phase::DefinerIs;
        else if (w == Word::Or || w == Word::Replace || w == Word::Aggregate)
            m_phase = Phase::CreateOrReplace;
        else
            m_phase = Phase::Plain;
    }

    void mysqlWord(Word w)
    {
        switch (m_phase) {
        case Phase::Start:
            m_phase = w == Word::Create ? Phase::Create : w == Word::Begin ? Phase::TopBegin : Phase::Plain;
            break;
        case Phase::TopBegin:
            m_phase = w == Word::Not ? Phase::TopBeginNot : Phase::Plain;
            break;
        case Phase::TopBeginNot:
            // MariaDB's compound statement outside a stored program.
            if (w == Word::Atomic) {
                m_phase = Phase::Routine;
                ++m_blocks;
                startBodyStatement();
            } else {
                m_phase = Phase::Plain;
            }
            break;
        case Phase::Create:
        case Phase::CreateOr:
        case Phase::CreateOrReplace:
            mysqlPrelude(w);
            break;
        case Phase::DefinerValue:
            m_phase = Phase::DefinerUser;
            break;
        case Phase::DefinerUser:
            mysqlPrelude(w);
            break;
        case Phase::DefinerHost:
            m_phase = Phase::CreateOrReplace;
            break;
        case Phase::Routine:
            mysqlRoutineWord(w);
            break;
        default:
            m_phase = Phase::Plain;
            break;
        }
    }

    // A symbol (`c`) or quoted text (a null `c`) of MySQL code.
    void mysqlOther(QChar c)
    {
        switch (m_phase) {
        case Phase::Routine:
            if (m_blocks > 0)
                mysqlBodyOther(c);
            else
                m_prevWord = Word::Other;
            break;
        case Phase::Plain:
            break;
        case Phase::DefinerIs:
            m_phase = c == QLatin1Char('=') ? Phase::DefinerValue : Phase::Plain;
            break;
        case Phase::DefinerValue:
            m_phase = c.isNull() ? Phase::DefinerUser : Phase::Plain;
            break;
        case Phase::DefinerUser:
            m_phase = c == QLatin1Char('@') ? Phase::DefinerHost
                : c == QLatin1Char('(') ? Phase::DefinerCall : Phase::Plain;
            break;
        case Phase::DefinerCall:
            m_phase = c == QLatin1Char(')') ? Phase::CreateOrReplace : Phase::Plain;
            break;
        case Phase::DefinerHost:
            m_phase = c.isNull() ? Phase::CreateOrReplace : Phase::Plain;
            break;
        default:
            m_phase = Phase::Plain;
            break;
        }
    }

    void sqliteToken(Word w)
    {
        using S = SqliteState;
        switch (m_sqlite) {
        case S::Start:
            m_sqlite = w == Word::Explain ? S::Explain : w == Word::Create ? S::Create : S::Normal;
            break;
        case S::Normal:
            break;
        case S::Explain:
            m_sqlite = w == Word::Create ? S::Create
                : (w == Word::Other || keywordIsOtherToSqlite(w)) ? S::Explain : S::Normal;
            break;
        case S::Create:
            m_sqlite = w == Word::Temp ? S::Create : w == Word::Trigger ? S::Trigger : S::Normal;
            break;
        case S::Trigger:
            break;
        case S::Semi:
            m_sqlite = w == Word::End ? S::End : S::Trigger;
            break;
        case S::End:
            m_sqlite = S::Trigger;
            break;
        }
    }

    // sqlite3_complete() knows only CREATE, TEMP, TEMPORARY, TRIGGER, END and
    // EXPLAIN; any other word is an ordinary token to it.
    static bool keywordIsOtherToSqlite(Word w)
    {
        return w != Word::Create && w != Word::Temp && w != Word::Trigger && w != Word::End && w != Word::Explain;
    }

    Dialect m_dialect;
    Phase m_phase = Phase::Start;
    SqliteState m_sqlite = SqliteState::Start;
    int m_depth = 0;  // open parentheses
    int m_blocks = 0; // open BEGIN and CASE blocks of a body
    bool m_pendingEnd = false; // MySQL: an END whose next word decides what it closes
    // MySQL bodies: where the statements of a body begin, what they are.
    bool m_atStart = false;         // the next token begins a statement of the body
    Word m_statement = Word::Other; // the first word of the body's current statement
    int m_caseDepth = 0;            // open CASE expressions of that statement
    bool m_handler = false;         // a DECLARE … HANDLER: its statement may be a block
    bool m_labelCandidate = false;  // the statement's first token, a label when ":" follows
    int m_afterBegin = 0;           // 1 right after BEGIN, 2 after BEGIN NOT
    Word m_prevWord = Word::Other;  // the previous token of a head
    // Firebird: the PSQL body has begun (AS), its outer block has closed.
    bool m_psqlBody = false;
    bool m_psqlClosed = false;
};

// Walks the text once and reports consecutive pieces covering all of it.
template<typename Emit>
void lexSql(const QString &text, const QString &driver, Emit report)
{
    lexWalks.fetch_add(1, std::memory_order_relaxed);
    const Dialect dialect(driver);
    StatementEnds ends(dialect);
    const QChar *s = text.constData();
    const int n = int(text.size());
    int i = 0;
    int codeStart = 0;
    // Inside an unquoted word: PostgreSQL takes a "$" there as part of the
    // identifier, and a word of the single letter E before a quote makes an
    // escape string.
    bool inWord = false;
    int wordStart = 0;
    // The start of the run of word characters (digits and "$" included) that
    // the statement tracker sees as one token, or -1.
    int runStart = -1;

    auto endRun = [&]() {
        if (runStart >= 0) {
            ends.word(QStringView(s + runStart, i - runStart), runStart > 0 && s[runStart - 1] == QLatin1Char('.'));
            runStart = -1;
        }
    };
    auto piece = [&](Piece kind, int end) {
        endRun();
        if (i > codeStart)
            report(Piece::Code, codeStart, i);
        report(kind, i, end);
        i = end;
        codeStart = end;
        inWord = false;
    };
    auto quotedPiece = [&](Piece kind, int end) {
        endRun();
        ends.quoted();
        piece(kind, end);
    };

    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();

        if (c == QLatin1Char('\'')) {
            const bool escapeString = dialect.postgres && inWord && i - wordStart == 1
                && (s[wordStart] == QLatin1Char('E') || s[wordStart] == QLatin1Char('e'));
            quotedPiece(Piece::Literal, quotedEnd(s, n, i, c, dialect.mysql || escapeString));
            continue;
        }
        if (c == QLatin1Char('"')) {
            quotedPiece(Piece::Quoted, quotedEnd(s, n, i, c, dialect.mysql));
            continue;
        }
        if (c == QLatin1Char('`') && (dialect.mysql || dialect.sqlite)) {
            quotedPiece(Piece::Quoted, quotedEnd(s, n, i, c, false));
            continue;
        }
        if (c == QLatin1Char('[') && dialect.sqlite) {
            // A bracket name ends at the first "]"; nothing escapes inside.
            const qsizetype close = QStringView(text).indexOf(QLatin1Char(']'), i + 1);
            quotedPiece(Piece::Quoted, close < 0 ? n : int(close) + 1);
            continue;
        }
        const bool dashComment = c == QLatin1Char('-') && next == QLatin1Char('-')
            // MySQL reads "1--1" as 1 - -1: its comment needs a blank or a
            // control character (DEL included) after the dashes.
            && (!dialect.mysql || i + 2 >= n || s[i + 2].unicode() <= 0x20 || s[i + 2].unicode() == 0x7f);
        if (dashComment || (c == QLatin1Char('#') && dialect.mysql)) {
            int j = i + 1;
            while (j < n && s[j] != QLatin1Char('\n')
                   && !(dialect.postgres && s[j] == QLatin1Char('\r')))
                ++j;
            piece(Piece::LineComment, j);
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            int depth = 1;
            int j = i + 2;
            // A version comment that the server skips may hold one comment
            // of its own (where it runs, the same "*/" ends its body).
            const bool versioned = dialect.mysql && versionLength(text, i, dialect.mariadb) > 0;
            while (j < n) {
                if (s[j] == QLatin1Char('*') && j + 1 < n && s[j + 1] == QLatin1Char('/')) {
                    j += 2;
                    if (--depth == 0)
                        break;
                    continue;
                }
                if ((dialect.postgres || (versioned && depth == 1)) && s[j] == QLatin1Char('/') && j + 1 < n
                    && s[j + 1] == QLatin1Char('*')) {
                    ++depth;
                    j += 2;
                    continue;
                }
                ++j;
            }
            piece(Piece::BlockComment, qMin(j, n));
            continue;
        }
        if (c == QLatin1Char('$') && dialect.postgres && !inWord) {
            const int tagLength = dollarQuoteTagLength(text, i);
            if (tagLength > 0) {
                const QStringView tag(s + i, tagLength);
                const qsizetype close = QStringView(text).indexOf(tag, i + tagLength);
                quotedPiece(Piece::Dollar, close < 0 ? n : int(close) + tagLength);
                continue;
            }
        }
        if (c == QLatin1Char(';')) {
            endRun();
            if (ends.semicolon()) {
                piece(Piece::Separator, i + 1);
                continue;
            }
            inWord = false;
            ++i;
            continue;
        }

        if (isIdentifierPart(c)) {
            if (runStart < 0)
                runStart = i;
        } else {
            endRun();
            if (!isSqlSpace(c))
                ends.symbol(c);
        }
        if (inWord) {
            inWord = isIdentifierPart(c);
        } else if (isIdentifierStart(c)) {
            inWord = true;
            wordStart = i;
        }
        ++i;
    }
    endRun();
    if (n > codeStart)
        report(Piece::Code, codeStart, n);
}

// A password clause needs one of its words: a text without either is
// not searched.
bool mayCarrySecret(const QString &text)
{
    return text.contains(QLatin1String("password"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("identified"), Qt::CaseInsensitive);
}

} // namespace

QList<SqlSpan> lexSqlSpans(const QString &text, const QString &driver)
{
    QList<SqlSpan> spans;
    lexSql(text, driver, [&](Piece kind, int begin, int end) { spans.append({kind, begin, end}); });
    return spans;
}

qint64 sqlLexWalks()
{
    return lexWalks.load(std::memory_order_relaxed);
}

QStringList splitSqlStatements(const QString &text, const QString &driver)
{
    QStringList statements;
    const QStringView view(text);
    bool holds = false;
    auto take = [&](int begin, int end) {
        const QStringView statement = trimmedSql(view.mid(begin, end - begin));
        if (holds && !statement.isEmpty())
            statements << statement.toString();
        holds = false;
    };
    int start = 0;
    lexSql(text, driver, [&](Piece kind, int begin, int end) {
        if (kind == Piece::Separator) {
            take(start, begin);
            start = end;
        } else if (!holds) {
            holds = holdsStatement(kind, view.mid(begin, end - begin));
        }
    });
    take(start, int(text.size()));
    return statements;
}

QList<int> sqlStatementEnds(const QString &text, const QString &driver)
{
    QList<int> ends;
    lexSql(text, driver, [&](Piece kind, int begin, int) {
        if (kind == Piece::Separator)
            ends << begin;
    });
    return ends;
}

QList<SqlStatement> lexSqlStatements(const QString &text, const QString &driver)
{
    return sqlStatementsOf(text, lexSqlSpans(text, driver));
}

QList<SqlStatement> sqlStatementsOf(const QString &text, const QList<SqlSpan> &spans)
{
    QList<SqlStatement> statements;
    const QStringView view(text);
    QString code;
    int start = 0;
    bool holds = false;
    auto take = [&](int end) {
        const QStringView piece = view.mid(start, end - start);
        const QStringView statement = trimmedSql(piece);
        if (holds && !statement.isEmpty()) {
            const int begin = start + int(statement.data() - piece.data());
            statements.append({statement.toString(), code, begin, begin + int(statement.size())});
        }
        code.clear();
        holds = false;
    };
    replay(spans, [&](Piece kind, int begin, int end) {
        if (!holds && kind != Piece::Separator)
            holds = holdsStatement(kind, view.mid(begin, end - begin));
        switch (kind) {
        case Piece::Code:
            code += view.mid(begin, end - begin);
            break;
        case Piece::Separator:
            take(begin);
            start = end;
            break;
        default:
            code += QLatin1Char(' ');
            break;
        }
    });
    take(int(text.size()));
    return statements;
}

int versionLength(const QString &text, qsizetype pos, bool mariadb)
{
    const qsizetype n = text.size();
    auto at = [&](qsizetype k) { return k < n ? text.at(k).unicode() : char16_t(0); };
    if (at(pos) != '/' || at(pos + 1) != '*')
        return 0;
    qsizetype d = pos + 2;
    if (at(d) == '!')
        d += 1;
    else if (mariadb && at(d) == 'M' && at(d + 1) == '!')
        d += 2;
    else
        return 0;
    int digits = 0;
    while (digits < 6 && at(d + digits) >= '0' && at(d + digits) <= '9')
        ++digits;
    return digits >= 5 ? digits : 0;
}

int dollarQuoteTagLength(const QString &text, int pos)
{
    const int n = int(text.size());
    if (pos < 0 || pos >= n || text.at(pos) != QLatin1Char('$'))
        return 0;
    int j = pos + 1;
    if (j < n && text.at(j).isDigit())
        return 0;
    while (j < n && (text.at(j).isLetterOrNumber() || text.at(j) == QLatin1Char('_')))
        ++j;
    if (j < n && text.at(j) == QLatin1Char('$'))
        return j - pos + 1;
    return 0;
}

bool isWriteStatement(const QString &text, const QString &driver)
{
    return isWriteStatement(text, lexSqlSpans(text, driver));
}

bool isWriteStatement(const QString &text, const QList<SqlSpan> &spans)
{
    static const QRegularExpression writing(
        QStringLiteral("\\b(INSERT|UPDATE|DELETE|MERGE|REPLACE|DROP|TRUNCATE|ALTER|CREATE|GRANT|"
                       "REVOKE|RENAME|COMMENT|COPY|IMPORT|VACUUM|ANALYZE|REINDEX|ATTACH|DETACH)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reading(
        QStringLiteral("^\\s*(SELECT|WITH|SHOW|EXPLAIN|DESCRIBE|DESC|PRAGMA|VALUES|TABLE)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // Reads that still write: SELECT … INTO makes a table (or fills
    // variables), PRAGMA name = value sets what the name stands for.
    static const QRegularExpression readingInto(
        QStringLiteral("^\\s*(SELECT|WITH|TABLE|VALUES)\\b.*\\bINTO\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression pragmaAssign(QStringLiteral("^\\s*PRAGMA\\b[^(=]*="),
                                                 QRegularExpression::CaseInsensitiveOption);

    // Each statement without its single-quoted literals and comments (a block
    // comment leaves a blank); quoted identifiers and dollar bodies stay.
    // `code` is the same with those blank too: INTO and "=" are read there
    // only, so a column named "into" stays a name.
    bool writes = false;
    QString statement;
    QString code;
    auto judge = [&]() {
        if (!writes && !trimmedSql(statement).isEmpty())
            writes = writing.match(statement).hasMatch() || !reading.match(statement).hasMatch()
                || readingInto.match(code).hasMatch() || pragmaAssign.match(code).hasMatch();
        statement.clear();
        code.clear();
    };
    const QStringView view(text);
    replay(spans, [&](Piece kind, int begin, int end) {
        switch (kind) {
        case Piece::Code:
            statement += view.mid(begin, end - begin);
            code += view.mid(begin, end - begin);
            break;
        case Piece::Quoted:
        case Piece::Dollar:
            statement += view.mid(begin, end - begin);
            code += QLatin1Char(' ');
            break;
        case Piece::BlockComment:
            statement += QLatin1Char(' ');
            code += QLatin1Char(' ');
            break;
        case Piece::Literal:
            code += QLatin1Char(' ');
            break;
        case Piece::LineComment:
            break;
        case Piece::Separator:
            judge();
            break;
        }
    });
    judge();
    return writes;
}

SqlSecrets maskSqlSecrets(const QString &text, const QString &driver)
{
    if (!mayCarrySecret(text))
        return {false, text};
    return maskSqlSecrets(text, lexSqlSpans(text, driver), driver);
}

SqlSecrets maskSqlSecrets(const QString &text, const QList<SqlSpan> &spans, const QString &driver)
{
    SqlSecrets result;
    result.masked = text;
    if (!mayCarrySecret(text))
        return result;

    // A skeleton of the text: code as it stands (its own U+0001 and U+0002
    // as U+FFFD), each quoted literal as one U+0001, any other quoted text as
    // U+0002, a comment as a blank. The
    // patterns run over the skeleton; `literalAt` maps its positions back.
    // A literal may carry a prefix: E'…', N'…', X'…', B'…', U&'…' or a MySQL
    // character set introducer such as _utf8mb4'…'.
    static const QString literal = QStringLiteral("(?:_\\w+\\s*|[ENXB]|U&)?(\\x{1})");
    static const QRegularExpression secret(
        QStringLiteral("\\bPASSWORD\\s*(?:[=(]\\s*)?") + literal
            + QStringLiteral("|\\bPASSWORD\\s+FOR\\s[^=;]*=\\s*") + literal
            + QStringLiteral("|\\bIDENTIFIED\\s+(?:WITH\\s+(?:\\w+|[\\x{1}\\x{2}])\\s+)?BY\\s*") + literal,
        QRegularExpression::CaseInsensitiveOption);
    const bool mysql = driver == QLatin1String("QMYSQL") || driver == QLatin1String("QMARIADB");
    const QStringView view(text);
    struct Literal
    {
        int begin;
        int end;
    };
    QList<Literal> literals;
    QList<int> literalAt; // skeleton position -> index in literals, or -1
    QString skeleton;
    skeleton.reserve(text.size());
    auto add = [&](QStringView part, int index) {
        skeleton += part;
        for (qsizetype k = 0; k < part.size(); ++k)
            literalAt << index;
    };
    replay(spans, [&](Piece kind, int begin, int end) {
        switch (kind) {
        case Piece::Code:
        case Piece::Separator: {
            const QStringView code = view.mid(begin, end - begin);
            if (!code.contains(QChar(1)) && !code.contains(QChar(2))) {
                add(code, -1);
                break;
            }
            // The text's own U+0001 and U+0002 would pass for the markers.
            QString plain = code.toString();
            plain.replace(QChar(1), QChar::ReplacementCharacter).replace(QChar(2), QChar::ReplacementCharacter);
            add(plain, -1);
            break;
        }
        case Piece::Literal:
        case Piece::Dollar:
            literals.append({begin, end});
            add(QStringView(u"\x0001"), int(literals.size() - 1));
            break;
        case Piece::Quoted:
            if (mysql && text.at(begin) == QLatin1Char('"')) {
                literals.append({begin, end});
                add(QStringView(u"\x0001"), int(literals.size() - 1));
            } else {
                add(QStringView(u"\x0002"), -1);
            }
            break;
        case Piece::LineComment:
        case Piece::BlockComment:
            add(QStringView(u" "), -1);
            break;
        }
    });

    QList<bool> masked(literals.size(), false);
    bool found = false;
    auto it = secret.globalMatch(skeleton);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        for (int g = 1; g <= 3; ++g) {
            if (m.capturedStart(g) >= 0) {
                masked[literalAt.at(m.capturedStart(g))] = true;
                found = true;
            }
        }
    }
    if (!found)
        return result;
    result.found = true;
    result.masked.clear();
    int from = 0;
    for (qsizetype i = 0; i < literals.size(); ++i) {
        if (!masked.at(i))
            continue;
        result.masked += view.mid(from, literals.at(i).begin - from);
        result.masked += QLatin1String("'***'");
        from = literals.at(i).end;
        // A "…" or dollar body may stand right before a '…' literal; the two
        // '…' in a row would read as one literal with a doubled quote.
        if (from < text.size() && text.at(from) == QLatin1Char('\''))
            result.masked += QLatin1Char(' ');
    }
    result.masked += view.mid(from);
    return result;
}
