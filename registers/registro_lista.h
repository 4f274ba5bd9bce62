#pragma once

#include "data/controller.h"
#include "registers/consulta_produto_dados.h"
#include "registers/lista_por_demanda.h"

#include <QString>
#include <functional>
#include <memory>

class TDataSource;
class TDBConnection;
class TDBQuery;

namespace talvex::registers {

// What the registers with a search list share: a session of their own (so their commits and rollbacks carry
// only their own rows, never a pending edit of another screen), the list fetched as the grid shows it and
// the navigator over it.
class RegistroComLista {
public:
    virtual ~RegistroComLista();
    RegistroComLista(const RegistroComLista&) = delete;
    RegistroComLista& operator=(const RegistroComLista&) = delete;

    TDataSource* DSConsulta = nullptr;
    TDBQuery& Consulta() const { return *m_consulta; }
    ListaPorDemanda& Lista() const { return *m_lista; }
    TDBConnection& Conexao() const;
    // The login the register was opened on, for the pickers it opens.
    const SessaoBanco& Sessao() const { return m_sessao; }

    virtual bool Editando() const = 0;
    // The list's current row into the record (nothing while the record is edited).
    virtual void LocalizarDaConsulta() = 0;
    void Navegar(Navegacao n);

protected:
    explicit RegistroComLista(const SessaoBanco& sessao);
    void nova(std::unique_ptr<TDBQuery>& q, std::unique_ptr<TDataSource>& ds, bool somenteLeitura);
    // The list's statement with the box's pattern in :P1 (anywhere with incidence, at the start otherwise).
    void pesquisar(const QString& sql, const QString& texto, bool incidencia);
    // "Ir para código": a typed code of a row of the table (key column chave) opens that row and finds it in
    // the list; false while the record is edited, for a text that is no number or a code without a row.
    bool irParaCodigo(const QString& texto, const QString& tabela, const QString& chave,
                      const std::function<void(int)>& abrir);
    // Deletes the record's current row and commits; a failure rolls back and raises. False when there was no
    // row to delete (or the record is being edited).
    bool excluirAtual(TDBQuery& registro);

private:
    SessaoBanco m_sessao;
    iControllerPtr m_controller;
    // The list outlives its data source, whose end the grids still hear.
    std::unique_ptr<TDBQuery> m_consulta;
    std::unique_ptr<ListaPorDemanda> m_lista;
    std::unique_ptr<TDataSource> m_dsConsulta;
};

} // namespace talvex::registers
