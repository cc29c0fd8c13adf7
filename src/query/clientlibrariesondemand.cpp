// The few libpq, MariaDB Connector/C and Firebird client calls this program
// makes itself, on the handles of connections opened through Qt's QPSQL,
// QMYSQL and QIBASE drivers, forwarded to those libraries as loaded on first
// use.
//
// Linking libpq and libmariadb directly made the loader map them and their
// dependencies (TLS, Kerberos, LDAP, SASL: some twenty libraries) and resolve
// all their symbols before main, on every start, for a home screen that talks
// to no server. Every call here takes a handle that only the driver plug-in can
// have made, and the plug-in links the same library: by the first call the
// library is already in the process, and dlopen only finds it.
#include <ibase.h>
#include <libpq-fe.h>
#include <mysql.h>

#include <QtGlobal>

#include <dlfcn.h>

namespace {

// The ABI versions of the headers above (libpq 5, Connector/C 3, fbclient 2).
constexpr char kLibPq[] = "libpq.so.5";
// The names carry the major version because a handle only makes sense to the library that made it:
// another major version would load as a second copy beside the driver's and read the driver's
// PGconn or MYSQL with its own idea of the layout.
constexpr char kLibMariaDb[] = "libmariadb.so.3";
constexpr char kLibFbClient[] = "libfbclient.so.2";

// Opens one client library and returns a handle that is never null, so callers need no check.
// RTLD_LOCAL does not add the library's symbols to the global scope, where the forwarders below
// may stand under the same names; lookups go through the handle.
void *library(const char *soname)
{
    // RTLD_NOW: the handle is taken once, and a missing symbol shows here,
    // named, rather than as a crash in the middle of a query.
    void *handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    // qFatal logs the message and ends the program, so control does not go past it with a null
    // handle. dlerror has to be read before any other dl call, since it describes the latest
    // failure and reading it clears it.
    if (!handle)
        qFatal("%s could not be loaded: %s", soname, dlerror());
    // No dlclose matches this dlopen. The reference it holds keeps the library mapped until the
    // process ends, even if the driver plug-in is unloaded, and the addresses cached in the
    // forwarders' statics depend on that.
    return handle;
}

// One accessor per library, so that a library is opened by the first call into it and not together
// with the others: a session that calls only libpq functions never reaches the dlopen of
// libmariadb or libfbclient here.
void *pq()
{
    static void *const handle = library(kLibPq);
    return handle;
}

void *mariaDb()
{
    static void *const handle = library(kLibMariaDb);
    return handle;
}

// On a machine without the Firebird client the calls into the other two libraries are not
// affected; the process ends only when an isc_ or fb_ forwarder is first called and gets here.
void *fbClient()
{
    static void *const handle = library(kLibFbClient);
    return handle;
}

// F appears only in the return type, so it cannot be deduced and the caller names it: the macros
// pass decltype(&name), a function pointer type. soname serves the error message alone; the lookup
// uses the handle.
template <typename F>
F resolve(void *handle, const char *soname, const char *name)
{
    // The search covers the library behind the handle and its dependencies, not the program. That
    // matters because the forwarders bear the very names being looked up: a search of the global
    // scope could return the forwarder itself, which would then call itself without end.
    void *symbol = dlsym(handle, name);
    // A library with the right soname but too old to have some function loads without complaint
    // and ends the program here, at that function's first call.
    if (!symbol)
        qFatal("%s has no %s: %s", soname, name, dlerror());
    // POSIX requires this cast from an object pointer to a function pointer to work for dlsym
    // results. Nothing checks that F fits the symbol, so the type has to come from the header.
    return reinterpret_cast<F>(symbol);
}

} // namespace

// Each forwarder looks its target up once (a function-local static, so a first
// call from two threads is safe) with the type the header declares.
#define VORLA_PQ(ret, name, params, args)                                                                              \
    ret name params                                                                                                    \
    {                                                                                                                  \
        static const auto target = resolve<decltype(&name)>(pq(), kLibPq, #name);                                     \
        return target args;                                                                                            \
    }
// STDCALL stands where mysql.h puts it, so definition and declaration agree on the calling
// convention. `return target args` also serves functions returning void, such as
// mysql_free_result, because C++ lets a void function return a void expression.
#define VORLA_MARIADB(ret, name, params, args)                                                                         \
    ret STDCALL name params                                                                                            \
    {                                                                                                                  \
        static const auto target = resolve<decltype(&name)>(mariaDb(), kLibMariaDb, #name);                           \
        return target args;                                                                                            \
    }
// The parameters are a fixed list, so a variadic function such as isc_start_transaction cannot be
// added this way: C++ cannot pass `...` on to another call. isc_start_multiple, forwarded below,
// takes the transaction's parameters as an array instead.
#define VORLA_FBCLIENT(ret, name, params, args)                                                                        \
    ret ISC_EXPORT name params                                                                                         \
    {                                                                                                                  \
        static const auto target = resolve<decltype(&name)>(fbClient(), kLibFbClient, #name);                          \
        return target args;                                                                                            \
    }

extern "C" {

// This line becomes `ConnStatusType PQstatus(const PGconn *conn)`, ending in `return
// target(conn)`: the parentheses around the last two arguments keep their commas inside one macro
// argument. Parameter types that differ from the header's are a compile error under extern "C",
// but a misspelt name compiles, since the function declares itself, and fails in resolve at its
// first call. Pointers pass through unchanged, so memory the client library hands out still goes
// back to it, as through PQclear and PQfreemem.
VORLA_PQ(ConnStatusType, PQstatus, (const PGconn *conn), (conn))
VORLA_PQ(PGTransactionStatusType, PQtransactionStatus, (const PGconn *conn), (conn))
VORLA_PQ(char *, PQerrorMessage, (const PGconn *conn), (conn))
VORLA_PQ(int, PQclientEncoding, (const PGconn *conn), (conn))
VORLA_PQ(const char *, pg_encoding_to_char, (int encoding), (encoding))
VORLA_PQ(int, PQsendQuery, (PGconn * conn, const char *query), (conn, query))
VORLA_PQ(int, PQsetSingleRowMode, (PGconn * conn), (conn))
VORLA_PQ(int, PQconsumeInput, (PGconn * conn), (conn))
VORLA_PQ(int, PQisBusy, (PGconn * conn), (conn))
VORLA_PQ(PGresult *, PQgetResult, (PGconn * conn), (conn))
VORLA_PQ(int, PQputCopyEnd, (PGconn * conn, const char *errormsg), (conn, errormsg))
VORLA_PQ(int, PQgetCopyData, (PGconn * conn, char **buffer, int async), (conn, buffer, async))
VORLA_PQ(PGcancel *, PQgetCancel, (PGconn * conn), (conn))
VORLA_PQ(int, PQcancel, (PGcancel * cancel, char *errbuf, int errbufsize), (cancel, errbuf, errbufsize))
VORLA_PQ(void, PQfreeCancel, (PGcancel * cancel), (cancel))
VORLA_PQ(ExecStatusType, PQresultStatus, (const PGresult *res), (res))
VORLA_PQ(char *, PQresultErrorField, (const PGresult *res, int fieldcode), (res, fieldcode))
VORLA_PQ(char *, PQcmdTuples, (PGresult * res), (res))
VORLA_PQ(int, PQnfields, (const PGresult *res), (res))
VORLA_PQ(char *, PQfname, (const PGresult *res, int field_num), (res, field_num))
VORLA_PQ(Oid, PQftype, (const PGresult *res, int field_num), (res, field_num))
VORLA_PQ(Oid, PQftable, (const PGresult *res, int field_num), (res, field_num))
VORLA_PQ(int, PQftablecol, (const PGresult *res, int field_num), (res, field_num))
VORLA_PQ(char *, PQgetvalue, (const PGresult *res, int tup_num, int field_num), (res, tup_num, field_num))
VORLA_PQ(int, PQgetlength, (const PGresult *res, int tup_num, int field_num), (res, tup_num, field_num))
VORLA_PQ(int, PQgetisnull, (const PGresult *res, int tup_num, int field_num), (res, tup_num, field_num))
VORLA_PQ(unsigned char *, PQunescapeBytea, (const unsigned char *strtext, size_t *retbuflen), (strtext, retbuflen))
VORLA_PQ(void, PQclear, (PGresult * res), (res))
VORLA_PQ(void, PQfreemem, (void *ptr), (ptr))

VORLA_MARIADB(int, mysql_ping, (MYSQL * mysql), (mysql))
VORLA_MARIADB(unsigned long, mysql_thread_id, (MYSQL * mysql), (mysql))
VORLA_MARIADB(unsigned int, mysql_num_fields, (MYSQL_RES * res), (res))
VORLA_MARIADB(MYSQL_FIELD *, mysql_fetch_fields, (MYSQL_RES * res), (res))
VORLA_MARIADB(int, mysql_real_query, (MYSQL * mysql, const char *q, unsigned long length), (mysql, q, length))
VORLA_MARIADB(MYSQL_RES *, mysql_use_result, (MYSQL * mysql), (mysql))
VORLA_MARIADB(MYSQL_RES *, mysql_store_result, (MYSQL * mysql), (mysql))
VORLA_MARIADB(void, mysql_free_result, (MYSQL_RES * result), (result))
VORLA_MARIADB(int, mysql_next_result, (MYSQL * mysql), (mysql))
VORLA_MARIADB(unsigned int, mysql_field_count, (MYSQL * mysql), (mysql))
VORLA_MARIADB(my_ulonglong, mysql_affected_rows, (MYSQL * mysql), (mysql))
VORLA_MARIADB(unsigned int, mysql_errno, (MYSQL * mysql), (mysql))
VORLA_MARIADB(const char *, mysql_error, (MYSQL * mysql), (mysql))
VORLA_MARIADB(MYSQL_ROW, mysql_fetch_row, (MYSQL_RES * result), (result))
VORLA_MARIADB(unsigned long *, mysql_fetch_lengths, (MYSQL_RES * result), (result))

VORLA_FBCLIENT(ISC_STATUS, isc_dsql_describe,
               (ISC_STATUS * status, isc_stmt_handle *statement, unsigned short version, XSQLDA *sqlda),
               (status, statement, version, sqlda))

VORLA_FBCLIENT(ISC_STATUS, isc_start_multiple,
               (ISC_STATUS * status, isc_tr_handle *transaction, short count, void *vector),
               (status, transaction, count, vector))
VORLA_FBCLIENT(ISC_STATUS, isc_commit_transaction, (ISC_STATUS * status, isc_tr_handle *transaction),
               (status, transaction))
VORLA_FBCLIENT(ISC_STATUS, isc_rollback_transaction, (ISC_STATUS * status, isc_tr_handle *transaction),
               (status, transaction))
VORLA_FBCLIENT(ISC_STATUS, isc_dsql_allocate_statement,
               (ISC_STATUS * status, isc_db_handle *database, isc_stmt_handle *statement),
               (status, database, statement))
VORLA_FBCLIENT(ISC_STATUS, isc_dsql_prepare,
               (ISC_STATUS * status, isc_tr_handle *transaction, isc_stmt_handle *statement, unsigned short length,
                const ISC_SCHAR *text, unsigned short dialect, XSQLDA *sqlda),
               (status, transaction, statement, length, text, dialect, sqlda))
VORLA_FBCLIENT(ISC_STATUS, isc_dsql_sql_info,
               (ISC_STATUS * status, isc_stmt_handle *statement, short itemsLength, const ISC_SCHAR *items,
                short bufferLength, ISC_SCHAR *buffer),
               (status, statement, itemsLength, items, bufferLength, buffer))
VORLA_FBCLIENT(ISC_STATUS, isc_dsql_execute,
               (ISC_STATUS * status, isc_tr_handle *transaction, isc_stmt_handle *statement, unsigned short version,
                const XSQLDA *in),
               (status, transaction, statement, version, in))
VORLA_FBCLIENT(ISC_STATUS, isc_dsql_execute2,
               (ISC_STATUS * status, isc_tr_handle *transaction, isc_stmt_handle *statement, unsigned short version,
                const XSQLDA *in, const XSQLDA *out),
               (status, transaction, statement, version, in, out))
VORLA_FBCLIENT(ISC_STATUS, isc_dsql_fetch,
               (ISC_STATUS * status, isc_stmt_handle *statement, unsigned short version, const XSQLDA *sqlda),
               (status, statement, version, sqlda))
VORLA_FBCLIENT(ISC_STATUS, isc_dsql_free_statement,
               (ISC_STATUS * status, isc_stmt_handle *statement, unsigned short option), (status, statement, option))
VORLA_FBCLIENT(ISC_STATUS, isc_open_blob2,
               (ISC_STATUS * status, isc_db_handle *database, isc_tr_handle *transaction, isc_blob_handle *blob,
                ISC_QUAD *id, ISC_USHORT length, const ISC_UCHAR *parameters),
               (status, database, transaction, blob, id, length, parameters))
VORLA_FBCLIENT(ISC_STATUS, isc_get_segment,
               (ISC_STATUS * status, isc_blob_handle *blob, unsigned short *got, unsigned short size, ISC_SCHAR *buffer),
               (status, blob, got, size, buffer))
VORLA_FBCLIENT(ISC_STATUS, isc_close_blob, (ISC_STATUS * status, isc_blob_handle *blob), (status, blob))
VORLA_FBCLIENT(ISC_LONG, fb_interpret, (ISC_SCHAR * buffer, unsigned int size, const ISC_STATUS **vector),
               (buffer, size, vector))
VORLA_FBCLIENT(ISC_LONG, isc_vax_integer, (const ISC_SCHAR *bytes, short length), (bytes, length))
VORLA_FBCLIENT(ISC_STATUS, fb_cancel_operation, (ISC_STATUS * status, isc_db_handle *database, ISC_USHORT option),
               (status, database, option))

} // extern "C"
