#pragma once

#include "data/controller.h"

#include <QString>
#include <memory>

class TDataSource;
class TDBConnection;
class TDBQuery;

namespace talvex::fiscal {

// A controller of the data-access frame on the logged-in user's database (the login of the work connection
// given), with the frame queries a register needs, each bound to a data source of its own.
class FrameDados {
public:
    FrameDados(const TDBConnection& conexao, int consultas);
    ~FrameDados();

    iControllerPtr Controller;
    std::vector<iModelEntidadePtr> Consultas;
    std::vector<std::unique_ptr<TDataSource>> Fontes;

    TDBQuery& Query(int i) const;
    TDBConnection& Conexao() const;
    void Commit();
    void Rollback();
};

// Runs the writes of one save or delete in one transaction of the frame's connection: all of them or none.
void EmTransacao(FrameDados& frame, const std::function<void()>& escrever);

} // namespace talvex::fiscal
