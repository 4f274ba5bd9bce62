#pragma once

// The fiscal tab's buttons for documents already issued, over OperacoesNFe: the desk places the panel on
// its "Nota Fiscal Eletrônica" tab and tells it the selected sales, the grid's current sale and the mail
// fields. The web-service buttons are off while a call runs.

#include "fiscaltables/operacoes_nfe.h"

#include <QWidget>
#include <functional>
#include <memory>

class QPushButton;
class Tfrmconsvenda;

namespace talvex::sales {

using talvex::fiscal::EstradaOperacoesNFe;
using talvex::fiscal::OperacoesNFe;

class EstradaNFe;

class FrmConsVendaOperacoes : public QWidget {
    Q_OBJECT
public:
    FrmConsVendaOperacoes(OperacoesNFe& operacoes, QWidget* parent = nullptr);

    // What the desk gives: the codes of SaidasID, the sale of the grid's current row (0 for none), and the
    // mail fields (recipient list with its selected entry, subject, message lines).
    std::function<QList<int>()> SaidasSelecionadas;
    std::function<int()> SaidaAtual;
    std::function<QStringList()> Destinatarios;
    std::function<int()> DestinatarioSelecionado;
    std::function<QString()> Assunto;
    std::function<QStringList()> Mensagem;

    QPushButton* Botao(const QString& legenda) const;

    // Puts the panel on the desk's fiscal tab, over the desk's road: the selected sales come from the desk,
    // the current sale and the grid refill from the tab that owns the documents grid. The panel owns the
    // operations it creates.
    static FrmConsVendaOperacoes* Montar(Tfrmconsvenda& mesa, EstradaNFe& estrada,
                                         std::function<int()> saidaAtual,
                                         std::function<void()> preencherGrade);

private:
    QPushButton* botao(const QString& legenda, bool webService, const std::function<void()>& acao);
    void executar(const std::function<void()>& acao);
    void ocupado(bool valor);

    std::unique_ptr<EstradaOperacoesNFe> m_estradaPropria;
    std::unique_ptr<OperacoesNFe> m_operacoesProprias;
    OperacoesNFe& m_operacoes;
    QList<QPushButton*> m_webServices;
    QList<QPushButton*> m_botoes;
};

} // namespace talvex::sales
