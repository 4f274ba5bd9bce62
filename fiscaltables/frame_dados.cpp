#include "fiscaltables/frame_dados.h"

#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"

namespace talvex::fiscal {

FrameDados::FrameDados(const TDBConnection& w, int consultas) {
    // The frame connects with the login's connection data, which the work connection carries.
    Controller = TController::New();
    Controller->Connection(w.Database, w.HostName, w.User, w.Password, w.Port);
    for (int i = 0; i < consultas; ++i) {
        Consultas.push_back(
            Controller->Entidades()->QuerySQL(Controller->TipoConexao(), Controller->Conexao()));
        Fontes.push_back(std::make_unique<TDataSource>());
        Fontes.back()->AutoEdit = false;
        Consultas.back()->DataSet(Fontes.back().get());
    }
}

FrameDados::~FrameDados() {
    Fontes.clear();
    Consultas.clear();
}

TDBQuery& FrameDados::Query(int i) const {
    return *Consultas.at(size_t(i))->GetQuery();
}

TDBConnection& FrameDados::Conexao() const {
    return *std::get<TDBConnection*>(Controller->Conexao()->Connection());
}

void FrameDados::Commit() {
    Controller->Conexao()->Commit();
}

void FrameDados::Rollback() {
    Controller->Conexao()->Rollback();
}

void EmTransacao(FrameDados& frame, const std::function<void()>& escrever) {
    try {
        escrever();
        frame.Commit();
    } catch (...) {
        frame.Rollback();
        throw;
    }
}

} // namespace talvex::fiscal
