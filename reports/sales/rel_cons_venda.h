#pragma once

#include "reports/impresso.h"

#include <QList>

namespace talvex::reports {

// "Tel  Tel2  Tel3": the three phones with two blanks between each, an empty one keeping its blanks.
QString TelefonesConsVenda(const QString& tel, const QString& tel2, const QString& tel3);

// "RELATÓRIO DE CONTRATOS": the customers of the sales the desk lists, with their contact data. The full
// list is a continuous form 297 mm wide; "Listagem NOME/CPF" gives the short list on A4.
class TfrmRelConsVenda : public Impresso {
public:
    TfrmRelConsVenda(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    // saidas: the sale codes of the desk's list in its order.
    talvex::report::Report& Montar(const QList<int>& saidas, bool listagemNomeCPF);

private:
    talvex::report::Report* m_relatorio = nullptr;
};

} // namespace talvex::reports
