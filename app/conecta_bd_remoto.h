#pragma once

#include <QString>

class TCustomIniFile;
class Tdm;

// Where the maker's version database is. Nothing is built in: an installation without these keys never
// reaches it.
struct TConfigBDRemoto {
    QString Host;
    int Port = 5432;
    QString Banco;
    QString Usuario;
    QString Senha; // kept protected in the file
    bool Definida() const { return !Host.isEmpty() && !Banco.isEmpty() && !Usuario.isEmpty(); }

    static TConfigBDRemoto Ler(TCustomIniFile& ini);
    static void Gravar(TCustomIniFile& ini, const TConfigBDRemoto& config);
};

// Connects the data module's version-database connection in the background while the operator is still at
// the login window. The slow part (reaching the server and authenticating) runs on a thread of its own with
// a connection of its own; the data module's connection is then opened on the user-interface thread, which
// owns it, once the server is known to answer. Failures are quiet: the connection simply stays closed.
class TConectaBDRemoto {
public:
    // Starts the check with the version database the data module's ini file sets up, for that module's
    // connection; false when it sets none up (nothing starts).
    static bool Iniciar(Tdm& modulo);
    // Waits, serving the event loop, until the check started by Iniciar is over; true when the connection is
    // open. Callers of the version database wait here instead of using the connection half made.
    static bool Aguardar(int milissegundos);
    static bool EmAndamento();
    // Whether any network interface other than loopback is up.
    static bool ComputadorConectado();
};
