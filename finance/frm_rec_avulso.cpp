#include "finance/frm_rec_avulso.h"

#include "data/tdm.h"
#include "finance/frm_cc.h"
#include "finance/rec_avulso.h"
#include "finance/recebimentos.h"
#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"

#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using talvex::finance::RecAvulso;
using talvex::finance::RespostaParcela;

TfrmRecAvulso::TfrmRecAvulso(talvex::finance::TRecebimentos& dados, const QString& usuario, QWidget* parent)
    : QWidget(parent), Avulso(std::make_unique<RecAvulso>(dados, usuario)), m_dados(dados) {
    setObjectName(QStringLiteral("TabSheetAv"));
    auto* l = new QVBoxLayout(this);
    auto* receita = new QGroupBox(QStringLiteral("Receita"), this);
    l->addWidget(receita);
    auto* form = new QGridLayout(receita);
    int linha = 0, coluna = 0;
    auto colocar = [&](const QString& rotulo, QWidget* w, int largura = 1) {
        if (coluna + largura > 3) {
            ++linha;
            coluna = 0;
        }
        form->addWidget(new QLabel(rotulo, receita), linha, coluna * 2);
        form->addWidget(w, linha, coluna * 2 + 1, 1, largura * 2 - 1);
        coluna += largura;
    };
    auto editor = [&](TDBEdit*& e, const char* nome, const char* campo, const char* rotulo, int largura = 1) {
        e = new TDBEdit(receita);
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDataSource(dados.DSVcto());
        e->SetDataField(QString::fromLatin1(campo));
        colocar(QString::fromUtf8(rotulo), e, largura);
    };
    auto lista = [&](TDBLookupComboBox*& c, TDataSource* fonte, const char* chave, const char* mostra,
                     const char* rotulo, int largura) {
        c = new TDBLookupComboBox(receita);
        c->SetListSource(fonte);
        c->SetKeyField(QString::fromLatin1(chave));
        c->SetListField(QString::fromLatin1(mostra));
        c->SetDataSource(dados.DSVcto());
        c->SetDataField(QString::fromLatin1(chave));
        colocar(QString::fromUtf8(rotulo), c, largura);
    };
    editor(DBEdit3, "DBEdit3", "CODCLI", "Cód. Cli.:");
    lista(DBLookupComboBox1, dados.DSCadCli(), "CODCLI", "RAZAOSOC", "Razão Social do Cliente:", 2);
    editor(DBEdit5, "DBEdit5", "DATA", "Emissão:");
    editor(DBEdit6, "DBEdit6", "VCTO", "Vencimento:");
    editor(DBEdit7, "DBEdit7", "VALOR", "Valor:");
    editor(DBEdit8, "DBEdit8", "CODREC_AVULSO", "Cód. Avulso:");
    DBEdit8->Binding().SetReadOnly(true);
    editor(DBEdit4, "DBEdit4", "NF", "N° DOC/NF:");
    DBComboBox1 = new TDBComboBox(receita);
    DBComboBox1->setEditable(true);
    DBComboBox1->addItems(
        {QStringLiteral("BOLETO"), QStringLiteral("DEPÓSITO"), QStringLiteral("EM CARTEIRA"), QString()});
    DBComboBox1->SetDataSource(dados.DSVcto());
    DBComboBox1->SetDataField(QStringLiteral("TIPOPAGTO"));
    colocar(QStringLiteral("Tipo Pagamento:"), DBComboBox1);
    editor(DBEdit9, "DBEdit9", "DESCRICAO", "Descrição do Recebimento:", 3);
    editor(DBEdit58, "DBEdit58", "CODDEPTO", "Cód. Depto:");
    lista(DBLookupComboBox5, dados.DSCadDepto(), "CODDEPTO", "DESCRICAO", "Departamento:", 2);
    editor(DBEdit67, "DBEdit67", "N_PARC", "Nº de Parcelas:");
    editor(DBEdit69, "DBEdit69", "DIAVCTO", "Dia Vcto:");
    ++linha;
    coluna = 0;
    editor(DBEdit56, "DBEdit56", "OBS", "Observações:", 3);
    editor(DBEdit20, "DBEdit20", "LINHA_DIGITAVEL", "Linha Digitável:", 3);
    for (int c : {1, 3, 5})
        form->setColumnStretch(c, 1);
    for (TDBEdit* e : {DBEdit5, DBEdit6})
        e->SetEditMask(QStringLiteral("99/99/9999;_"));

    auto* baixo = new QHBoxLayout;
    l->addLayout(baixo);
    baixo->addWidget(new QLabel(QStringLiteral("Consulta Cod. Avulso:"), this));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    baixo->addWidget(Edit2);
    DBNavigator1 = new talvex::fiscal::TDBNavegador(dados.DSVcto(), this);
    baixo->addWidget(DBNavigator1);
    baixo->addStretch();

    auto* botoes = new QHBoxLayout;
    l->addLayout(botoes);
    l->addStretch();
    const struct {
        QPushButton** Botao;
        const char *Texto, *Dica;
    } comandos[] = {
        {&BitBtnIncluir, "&Incluir", "Incluir cadastro"}, {&BitBtnSalvar, "&Salvar", "Salvar cadastro"},
        {&BitBtnAlterar, "&Alterar", "Alterar cadastro"}, {&BitBtnExcluir, "&Excluir", "Excluir cadastro"},
        {&BitBtnCalcParc, "Calcular Parcelas", nullptr},  {&BitBtnDUPLICA, "Duplicar Parcela", nullptr}};
    for (const auto& c : comandos) {
        *c.Botao = new QPushButton(QString::fromUtf8(c.Texto), this);
        if (c.Dica)
            (*c.Botao)->setToolTip(QString::fromUtf8(c.Dica));
        botoes->addWidget(*c.Botao);
    }
    botoes->addStretch();
    connect(BitBtnIncluir, &QPushButton::clicked, this, &TfrmRecAvulso::BitBtnIncluirClick);
    connect(BitBtnSalvar, &QPushButton::clicked, this, &TfrmRecAvulso::BitBtnSalvarClick);
    connect(BitBtnAlterar, &QPushButton::clicked, this, &TfrmRecAvulso::BitBtnAlterarClick);
    connect(BitBtnExcluir, &QPushButton::clicked, this, &TfrmRecAvulso::BitBtnExcluirClick);
    connect(BitBtnCalcParc, &QPushButton::clicked, this, &TfrmRecAvulso::BitBtnCalcParcClick);
    connect(BitBtnDUPLICA, &QPushButton::clicked, this, &TfrmRecAvulso::BitBtnDUPLICAClick);
    // "&Excluir" is the page's cancel button.
    auto* esc =
        new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, BitBtnExcluir, &QPushButton::click);
    // A key in the means box while editing puts the box's text, upper case, into the record.
    connect(DBComboBox1, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (!Avulso->Editando())
            return;
        const QString m = t.toUpper();
        if (m != t)
            DBComboBox1->setEditText(m);
        else if (m != m_dados.ZTVcto().FieldByName(QStringLiteral("TIPOPAGTO")).AsString())
            m_dados.ZTVcto().FieldByName(QStringLiteral("TIPOPAGTO")).SetAsString(m);
    });
    Avulso->AposParcela = [this](TDBQuery& q) { lancamentoConta(q); };
    for (QWidget* w : {static_cast<QWidget*>(Edit2), static_cast<QWidget*>(DBEdit3),
                       static_cast<QWidget*>(DBLookupComboBox1)})
        w->installEventFilter(this);
    estado(false);
}

TfrmRecAvulso::~TfrmRecAvulso() = default;

bool TfrmRecAvulso::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        if (o == Edit2)
            Edit2->clear();
        else if (o == DBLookupComboBox1)
            DBLookupComboBox1Enter();
    } else if (e->type() == QEvent::FocusOut) {
        if (o == Edit2)
            Edit2Exit();
        else if (o == DBEdit3)
            DBEdit3Exit();
    }
    return QWidget::eventFilter(o, e);
}

void TfrmRecAvulso::estado(bool editando) {
    BitBtnSalvar->setEnabled(editando);
    BitBtnCalcParc->setEnabled(editando);
    for (QWidget* w : {static_cast<QWidget*>(BitBtnAlterar), static_cast<QWidget*>(BitBtnIncluir),
                       static_cast<QWidget*>(BitBtnExcluir), static_cast<QWidget*>(DBNavigator1)})
        w->setEnabled(!editando);
}

void TfrmRecAvulso::TabSheetAvShow() {
    try {
        Avulso->Hoje = m_dados.Hoje;
        Avulso->Abrir();
    } catch (const ERUVeException& e) {
        ShowMessage(QStringLiteral("Erro: ") + e.Message());
    }
    estado(false);
}

void TfrmRecAvulso::TabSheetAvHide() {
    Avulso->Fechar();
    if (AoSair)
        AoSair();
}

void TfrmRecAvulso::BitBtnIncluirClick() {
    try {
        Avulso->Hoje = m_dados.Hoje;
        Avulso->Incluir();
    } catch (const ERUVeException& e) {
        ShowMessage(QStringLiteral("Erro: ") + e.Message());
        return;
    }
    DBEdit3->setFocus();
    estado(true);
}

void TfrmRecAvulso::BitBtnAlterarClick() {
    Avulso->Alterar();
    if (!Avulso->Editando())
        return;
    DBEdit3->setFocus();
    estado(true);
    BitBtnDUPLICA->setEnabled(false);
}

void TfrmRecAvulso::BitBtnSalvarClick() {
    {
        talvex::fiscal::Ampulheta ampulheta;
        try {
            Avulso->Salvar();
        } catch (const ERUVeException& e) {
            // The row stays as typed.
            ShowMessage(QStringLiteral("Erro: ") + e.Message());
            estado(Avulso->Editando());
            return;
        }
    }
    estado(false);
}

void TfrmRecAvulso::BitBtnExcluirClick() {
    if (Avulso->Editando())
        return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir este recebimento avulso?"), mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return;
    talvex::fiscal::Ampulheta ampulheta;
    try {
        Avulso->Excluir();
    } catch (const ERUVeException& e) {
        // Rolled back whole: the row and its movements are all still there.
        ShowMessage(QStringLiteral("Erro: ") + e.Message());
    }
}

void TfrmRecAvulso::BitBtnCalcParcClick() {
    try {
        Avulso->Hoje = m_dados.Hoje;
        Avulso->CalcularParcelas([this](TDataSource* fonte, int parcela, bool ultima) {
            // Every showing starts as "stop": the window frame stops the plan as "&Cancelar Parcelas" does.
            cancelaparc = 1;
            const RespostaParcela r = TfrmAltVctoRecAvulso::Mostrar(fonte, parcela, ultima, this);
            cancelaparc = r == RespostaParcela::rpCancelar ? 1 : 0;
            return r;
        });
    } catch (const ERUVeException& e) {
        ShowMessage(QStringLiteral("Erro: ") + e.Message());
        estado(Avulso->Editando());
        return;
    }
    estado(false);
    BitBtnCalcParc->setEnabled(false);
    BitBtnDUPLICA->setEnabled(true);
}

void TfrmRecAvulso::lancamentoConta(TDBQuery& q) {
    if (!RecAvulso::PedeLancamentoConta(q.FieldByName(QStringLiteral("TIPOPAGTO")).AsString()))
        return;
    if (MessageDlg(QStringLiteral("Incluir lançamento em Conta Bancária?"), mtConfirmation, {mbYes, mbNo}) !=
        mrYes)
        return;
    m_dados.ZTCadCli().Locate(QStringLiteral("CODCLI"), q.FieldByName(QStringLiteral("CODCLI")).Value());
    if (AbrirContas) {
        AbrirContas(this);
        return;
    }
    QDialog janela(this);
    janela.setWindowTitle(QStringLiteral("Contas"));
    auto* l = new QVBoxLayout(&janela);
    l->addWidget(new TfrmCC(&janela));
    janela.resize(1000, 600);
    janela.exec();
}

void TfrmRecAvulso::BitBtnDUPLICAClick() {
    if (Avulso->Editando())
        return;
    if (MessageDlg(QStringLiteral("Confirma DUPLICAR PARCELA?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    talvex::fiscal::Ampulheta ampulheta;
    try {
        Avulso->Hoje = m_dados.Hoje;
        Avulso->Duplicar();
    } catch (const ERUVeException& e) {
        ShowMessage(QStringLiteral("Erro: ") + e.Message());
        estado(Avulso->Editando());
        return;
    }
    estado(false);
}

void TfrmRecAvulso::DBEdit3Exit() {
    if (!Avulso->Editando() || !DBEdit3->text().trimmed().isEmpty())
        return;
    if (OnEscolherCliente)
        OnEscolherCliente(this);
}

void TfrmRecAvulso::DBLookupComboBox1Enter() {
    if (!Avulso->Editando())
        return;
    const QVariant cod = m_dados.ZTVcto().FieldByName(QStringLiteral("CODCLI")).Value();
    TDBTable& clientes = m_dados.ZTCadCli();
    // A customer registered meanwhile becomes visible.
    if (!cod.isNull() && !clientes.Locate(QStringLiteral("CODCLI"), cod)) {
        clientes.Close();
        clientes.Open();
        m_dados.Dados().ZConnectionDB->Rollback();
        clientes.Locate(QStringLiteral("CODCLI"), cod);
    }
}

bool TfrmRecAvulso::ReceberCliente(int codCli) {
    if (!Avulso->Editando() || codCli <= 0)
        return false;
    m_dados.ZTVcto().FieldByName(QStringLiteral("CODCLI")).SetAsInteger(codCli);
    DBLookupComboBox1Enter();
    return true;
}

void TfrmRecAvulso::Edit2Exit() {
    if (Avulso->Editando() || Edit2->text().isEmpty())
        return;
    bool achou = false;
    try {
        achou = Avulso->ConsultarCodigo(Edit2->text());
    } catch (const ERUVeException& e) {
        ShowMessage(QStringLiteral("Erro: ") + e.Message());
        return;
    }
    if (!achou)
        ShowMessage(QStringLiteral("Código não encontrado!"));
    Edit2->setFocus();
}
