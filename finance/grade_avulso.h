#pragma once

#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <functional>

class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QVariant;
class QWidget;
class TDataSource;
class TDBConnection;
class TDBTable;
class TDataSet;
class TDBComboBox;
class TDBEdit;
class TDBLookupComboBox;

namespace talvex::finance {

// The field grid of a stand-alone entry's page (payables and receivables alike): three cells a row,
// a label and its control a cell, a field may take several cells, every control bound to one record.
class GradeAvulso {
public:
    GradeAvulso(QWidget* grupo, TDataSource* registro);

    // Puts a labelled control in the next free cells; it starts a new row where it does not fit.
    void Colocar(const QString& rotulo, QWidget* w, int largura = 1);
    // The next control starts a new row.
    void Quebra();
    TDBEdit* Editor(const QString& nome, const QString& campo, const QString& rotulo, int largura = 1);
    // A list of `lista` shown by `mostra`, keeping `chave` in the record's field of the same name.
    TDBLookupComboBox* Lista(TDataSource* lista, const QString& chave, const QString& mostra,
                             const QString& rotulo, int largura = 1);
    // The editable "Tipo Pagamento:" box on TIPOPAGTO.
    TDBComboBox* TipoPagamento(const QStringList& itens);
    // The value columns share the width; the two dates get their mask.
    void Terminar(TDBEdit* emissao, TDBEdit* vencimento);

private:
    QWidget* m_grupo;
    TDataSource* m_registro;
    QGridLayout* m_form;
    int m_linha = 0, m_coluna = 0;
};

// The page's command row: Incluir, Salvar, Alterar, Excluir, Calcular and Duplicar Parcela(s), held in the
// screen's own members.
struct BotoesAvulso {
    QPushButton *&Incluir, *&Salvar, *&Alterar, *&Excluir, *&CalcParc, *&Duplica;
};
void CriarBotoesAvulso(QWidget* pagina, QHBoxLayout* linha, const BotoesAvulso& b);

// The command row at the foot of the page's layout `pagina`, in the screen's BitBtn members, each button on
// the screen's handler of the same name.
template <class Tela> void BotoesDaTela(Tela* tela, QWidget* pai, QVBoxLayout* pagina) {
    auto* linha = new QHBoxLayout;
    pagina->addLayout(linha);
    pagina->addStretch();
    CriarBotoesAvulso(pai, linha,
                      {tela->BitBtnIncluir, tela->BitBtnSalvar, tela->BitBtnAlterar, tela->BitBtnExcluir,
                       tela->BitBtnCalcParc, tela->BitBtnDUPLICA});
    QObject::connect(tela->BitBtnIncluir, &QPushButton::clicked, tela, &Tela::BitBtnIncluirClick);
    QObject::connect(tela->BitBtnSalvar, &QPushButton::clicked, tela, &Tela::BitBtnSalvarClick);
    QObject::connect(tela->BitBtnAlterar, &QPushButton::clicked, tela, &Tela::BitBtnAlterarClick);
    QObject::connect(tela->BitBtnExcluir, &QPushButton::clicked, tela, &Tela::BitBtnExcluirClick);
    QObject::connect(tela->BitBtnCalcParc, &QPushButton::clicked, tela, &Tela::BitBtnCalcParcClick);
    QObject::connect(tela->BitBtnDUPLICA, &QPushButton::clicked, tela, &Tela::BitBtnDUPLICAClick);
}

// While a row is typed only saving and planning it are open; otherwise the rest.
void EstadoAvulso(const BotoesAvulso& b, QWidget* navegador, bool editando);

// Runs a step of the page; a refused one is shown as "Erro: " and its reason. False where it was refused.
bool PassoAvulso(const std::function<void()>& passo);

// The list `tabela` of the entry's `chave` shows `codigo`: a row registered meanwhile becomes visible
// (the list is read again, its read transaction on `con` closed).
void MostrarNaLista(TDataSet& tabela, const QString& chave, const QVariant& codigo, TDBConnection& con);

// The page's commands on its entry, payable or receivable alike; `estado` sets the buttons for editing or
// not. Saving: refused, the row stays as typed and the buttons as they were.
template <class Avulso, class Estado> void SalvarAvulso(Avulso& a, Estado estado) {
    {
        talvex::fiscal::Ampulheta ampulheta;
        if (!PassoAvulso([&] { a.Salvar(); })) {
            estado(a.Editando());
            return;
        }
    }
    estado(false);
}

// Deleting, once `pergunta` is confirmed; not while the row is typed.
template <class Avulso> void ExcluirAvulso(Avulso& a, const QString& pergunta) {
    if (a.Editando())
        return;
    if (MessageDlg(pergunta, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    talvex::fiscal::Ampulheta ampulheta;
    PassoAvulso([&] { a.Excluir(); });
}

// Duplicating the current instalment, once confirmed; not while the row is typed.
template <class Avulso, class Data, class Estado>
void DuplicarAvulso(Avulso& a, const Data& hoje, Estado estado) {
    if (a.Editando())
        return;
    if (MessageDlg(QStringLiteral("Confirma DUPLICAR PARCELA?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    talvex::fiscal::Ampulheta ampulheta;
    const bool feito = PassoAvulso([&] {
        a.Hoje = hoje;
        a.Duplicar();
    });
    estado(feito ? false : a.Editando());
}

} // namespace talvex::finance
