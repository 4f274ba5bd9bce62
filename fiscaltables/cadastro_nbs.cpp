/*
 * Keeps the NBS register with two queries of one frame: a searchable listing and a query holding
 * the row being edited. Carregar copies the choice from one to the other by ID, so it comes before
 * Editar or Excluir. Saving and deleting go through the edit query inside a transaction.
 */
#include "fiscaltables/cadastro_nbs.h"

#include "fiscaltables/dao_ncm.h"
#include "fiscaltables/frame_dados.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace talvex::fiscal {

CadastroNBS::CadastroNBS(const TDBConnection& conexao)
    : Frame(std::make_unique<FrameDados>(conexao, 2)), NBS(std::make_unique<TModeloDAONBS>()) {}
CadastroNBS::~CadastroNBS() = default;

TDBQuery& CadastroNBS::Lista() const {
    return Frame->Query(0);
}
TDBQuery& CadastroNBS::Edicao() const {
    return Frame->Query(1);
}
TDataSource* CadastroNBS::FonteLista() const {
    return Frame->Fontes[0].get();
}
TDataSource* CadastroNBS::FonteEdicao() const {
    return Frame->Fontes[1].get();
}

void CadastroNBS::Listar(const QString& pesquisa) {
    // The same NBS object serves both queries, so the ID set by Carregar is cleared here and the
    // search text is cleared there.
    NBS->FPesquisa = pesquisa;
    NBS->FIdNbs.clear();
    NBS->ConsultarNBS(*Frame->Consultas[0], FonteLista());
}

void CadastroNBS::Carregar() {
    NBS->FPesquisa.clear();
    // An empty listing loads nothing rather than every row.
    NBS->FIdNbs = Lista().Active() && !Lista().IsEmpty()
                      ? Lista().FieldByName(QStringLiteral("ID")).AsString()
                      : QStringLiteral("-1");
    NBS->ConsultarNBS(*Frame->Consultas[1], FonteEdicao());
}

void CadastroNBS::Adicionar() {
    // Append needs an open query; on an empty listing Carregar still opens it, just without rows.
    if (!Edicao().Active())
        Carregar();
    Edicao().Append();
}

void CadastroNBS::Editar() {
    if (Edicao().Active() && !Edicao().IsEmpty())
        Edicao().Edit();
}

void CadastroNBS::Cancelar() {
    if (Edicao().Active())
        Edicao().Cancel();
}

QString CadastroNBS::Faltando() const {
    // Takes in what the bound controls hold before the fields are tested; blanks alone count as
    // missing.
    Edicao().UpdateRecord();
    QString linhas;
    if (Edicao().FieldByName(QStringLiteral("CODIGO")).AsString().trimmed().isEmpty())
        linhas += QStringLiteral("Informe o Código") + QLatin1Char('\n');
    if (Edicao().FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed().isEmpty())
        linhas += QStringLiteral("Informe a Descrição") + QLatin1Char('\n');
    return linhas;
}

void CadastroNBS::Salvar() {
    EmTransacao(*Frame, [&] { Edicao().Post(); });
}

void CadastroNBS::Excluir() {
    if (!Edicao().Active() || Edicao().IsEmpty())
        return;
    EmTransacao(*Frame, [&] { Edicao().Delete(); });
}

} // namespace talvex::fiscal
