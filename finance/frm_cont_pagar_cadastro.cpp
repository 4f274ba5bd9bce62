// The "Cadastro" page of the payables screen: stand-alone payables and their plans.
#include "finance/frm_cont_pagar.h"
#include "finance/frm_cont_pagar_parcela.h"
#include "finance/pagamentos.h"
#include "finance/pagar_avulso.h"
#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

void Tfrmcontpagar::montarCadastro(QWidget* pagina) {
    auto* l = new QVBoxLayout(pagina);
    auto* despesa = new QGroupBox(QStringLiteral("Despesa"), pagina);
    l->addWidget(despesa);
    auto* form = new QGridLayout(despesa);
    // One field per cell of three columns; a field may take several.
    int linha = 0, coluna = 0;
    auto colocar = [&](const QString& rotulo, QWidget* w, int largura = 1) {
        if (coluna + largura > 3) {
            ++linha;
            coluna = 0;
        }
        form->addWidget(new QLabel(rotulo, despesa), linha, coluna * 2);
        form->addWidget(w, linha, coluna * 2 + 1, 1, largura * 2 - 1);
        coluna += largura;
    };
    auto quebra = [&] {
        ++linha;
        coluna = 0;
    };
    auto editor = [&](TDBEdit*& e, const char* campo, const QString& rotulo, int largura = 1) {
        e = new TDBEdit(despesa);
        e->setObjectName(QStringLiteral("av_") + QString::fromLatin1(campo));
        e->SetDataSource(Dados->DSVcto());
        e->SetDataField(QString::fromLatin1(campo));
        colocar(rotulo, e, largura);
    };
    auto lista = [&](TDBLookupComboBox*& c, TDataSource* fonte, const char* chave, const char* mostra,
                     const QString& rotulo, int largura = 1) {
        c = new TDBLookupComboBox(despesa);
        c->SetListSource(fonte);
        c->SetKeyField(QString::fromLatin1(chave));
        c->SetListField(QString::fromLatin1(mostra));
        c->SetDataSource(Dados->DSVcto());
        c->SetDataField(QString::fromLatin1(chave));
        colocar(rotulo, c, largura);
    };
    editor(DBEdit3, "CODFORN", QStringLiteral("Cód. Forn.:"));
    lista(DBLookupComboBox1, Dados->DSCadForn(), "CODFORN", "RAZAOSOC",
          QStringLiteral("Razão Social do Fornecedor:"), 2);
    editor(DBEdit5, "DATA", QStringLiteral("Emissão:"));
    editor(DBEdit6, "VCTO", QStringLiteral("Vencimento:"));
    editor(DBEdit7, "VALOR", QStringLiteral("Valor:"));
    editor(DBEdit8, "CODPAG_AVULSO", QStringLiteral("Cód. Avulso:"));
    DBEdit8->Binding().SetReadOnly(true);
    editor(DBEdit4, "NF", QStringLiteral("N° DOC/NF:"));
    DBComboBox1 = new TDBComboBox(despesa);
    DBComboBox1->setEditable(true);
    DBComboBox1->addItems(
        {QStringLiteral("BOLETO"), QStringLiteral("DEPÓSITO"), QStringLiteral("EM CARTEIRA")});
    DBComboBox1->SetDataSource(Dados->DSVcto());
    DBComboBox1->SetDataField(QStringLiteral("TIPOPAGTO"));
    colocar(QStringLiteral("Tipo Pagamento:"), DBComboBox1);
    editor(DBEdit9, "DESCRICAO", QStringLiteral("Descrição do Pagamento:"), 3);
    editor(DBEdit10, "CODDEPTO", QStringLiteral("Cód. Depto:"));
    lista(DBLookupComboBox2, Dados->DSCadDepto(), "CODDEPTO", "DESCRICAO", QStringLiteral("Departamento:"),
          2);
    editor(DBEdit11, "CODCENTROCUSTO", QStringLiteral("Cód. Custo:"));
    lista(DBLookupComboBox3, Dados->DSCentroCusto(), "CODCENTROCUSTO", "DESCRICAO",
          QStringLiteral("Centro de Custo:"), 2);
    editor(DBEdit12, "CODPLANOCONTA", QStringLiteral("Cód. Plano:"));
    lista(DBLookupComboBox4, Dados->DSPlanoConta(), "CODPLANOCONTA", "DESCRICAO",
          QStringLiteral("Plano de Conta:"), 2);
    editor(DBEdit67, "N_PARC", QStringLiteral("Nº de Parcelas:"));
    editor(DBEdit69, "DIAVCTO", QStringLiteral("Dia Vcto:"));
    quebra();
    editor(DBEdit68, "OBS", QStringLiteral("Observações:"), 3);
    editor(DBEdit38, "LINHA_DIGITAVEL", QStringLiteral("Linha Digitável:"), 3);
    for (int c : {1, 3, 5})
        form->setColumnStretch(c, 1);
    for (TDBEdit* e : {DBEdit5, DBEdit6})
        e->SetEditMask(QStringLiteral("99/99/9999;_"));

    auto* baixo = new QHBoxLayout;
    l->addLayout(baixo);
    auto* consulta = new QGroupBox(QStringLiteral("Consulta"), pagina);
    auto* lc = new QHBoxLayout(consulta);
    Edit2 = new QLineEdit(consulta);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit4 = new QLineEdit(consulta);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    lc->addWidget(new QLabel(QStringLiteral("Cod. Avulso:"), consulta));
    lc->addWidget(Edit2);
    lc->addWidget(new QLabel(QStringLiteral("N° DOC/NF:"), consulta));
    lc->addWidget(Edit4);
    baixo->addWidget(consulta);
    DBNavigator1 = new talvex::fiscal::TDBNavegador(Dados->DSVcto(), pagina);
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
        *c.Botao = new QPushButton(QString::fromUtf8(c.Texto), pagina);
        if (c.Dica)
            (*c.Botao)->setToolTip(QString::fromUtf8(c.Dica));
        botoes->addWidget(*c.Botao);
    }
    botoes->addStretch();
    connect(BitBtnIncluir, &QPushButton::clicked, this, &Tfrmcontpagar::BitBtnIncluirClick);
    connect(BitBtnSalvar, &QPushButton::clicked, this, &Tfrmcontpagar::BitBtnSalvarClick);
    connect(BitBtnAlterar, &QPushButton::clicked, this, &Tfrmcontpagar::BitBtnAlterarClick);
    connect(BitBtnExcluir, &QPushButton::clicked, this, &Tfrmcontpagar::BitBtnExcluirClick);
    connect(BitBtnCalcParc, &QPushButton::clicked, this, &Tfrmcontpagar::BitBtnCalcParcClick);
    connect(BitBtnDUPLICA, &QPushButton::clicked, this, &Tfrmcontpagar::BitBtnDUPLICAClick);
    // A key in the means box while editing puts the box's text into the record.
    connect(DBComboBox1, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (Avulso->Editando() && t != Dados->ZTVcto().FieldByName(QStringLiteral("TIPOPAGTO")).AsString())
            Dados->ZTVcto().FieldByName(QStringLiteral("TIPOPAGTO")).SetAsString(t);
    });
    for (QWidget* w : {static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Edit4),
                       static_cast<QWidget*>(DBEdit3), static_cast<QWidget*>(DBLookupComboBox1)})
        w->installEventFilter(this);
    estadoCadastro(false);
}

void Tfrmcontpagar::estadoCadastro(bool editando) {
    BitBtnSalvar->setEnabled(editando);
    BitBtnCalcParc->setEnabled(editando);
    for (QWidget* w : {static_cast<QWidget*>(BitBtnAlterar), static_cast<QWidget*>(BitBtnIncluir),
                       static_cast<QWidget*>(BitBtnExcluir), DBNavigator1})
        w->setEnabled(!editando);
}

void Tfrmcontpagar::TabSheetAvShow() {
    try {
        Avulso->Hoje = Dados->Hoje;
        Avulso->Abrir();
    } catch (const ERUVeException& e) {
        ShowMessage(QStringLiteral("Erro: ") + e.Message());
    }
    estadoCadastro(false);
}

void Tfrmcontpagar::TabSheetAvHide() {
    Avulso->Fechar();
    Edit1Change();
}

void Tfrmcontpagar::BitBtnIncluirClick() {
    try {
        Avulso->Incluir();
    } catch (const ERUVeException& e) {
        ShowMessage(QStringLiteral("Erro: ") + e.Message());
        return;
    }
    DBEdit3->setFocus();
    estadoCadastro(true);
}

void Tfrmcontpagar::BitBtnAlterarClick() {
    Avulso->Alterar();
    if (!Avulso->Editando())
        return;
    DBEdit5->setFocus();
    estadoCadastro(true);
}

void Tfrmcontpagar::BitBtnSalvarClick() {
    {
        talvex::fiscal::Ampulheta ampulheta;
        try {
            Avulso->Salvar();
        } catch (const ERUVeException& e) {
            // The row stays as typed; the buttons go back as they were.
            ShowMessage(QStringLiteral("Erro: ") + e.Message());
            estadoCadastro(Avulso->Editando());
            return;
        }
    }
    estadoCadastro(false);
}

void Tfrmcontpagar::BitBtnExcluirClick() {
    if (Avulso->Editando())
        return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir esta despesa?"), mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return;
    talvex::fiscal::Ampulheta ampulheta;
    try {
        Avulso->Excluir();
    } catch (const ERUVeException& e) {
        ShowMessage(QStringLiteral("Erro: ") + e.Message());
    }
}

void Tfrmcontpagar::BitBtnCalcParcClick() {
    try {
        Avulso->Hoje = Dados->Hoje;
        Avulso->CalcularParcelas([this](TDataSource* fonte, int parcela, bool ultima) {
            return TfrmAltVctoPagAvulso::Mostrar(fonte, parcela, ultima, this);
        });
    } catch (const ERUVeException& e) {
        ShowMessage(QStringLiteral("Erro: ") + e.Message());
        estadoCadastro(Avulso->Editando());
        return;
    }
    estadoCadastro(false);
    BitBtnDUPLICA->setEnabled(true);
}

void Tfrmcontpagar::BitBtnDUPLICAClick() {
    if (Avulso->Editando())
        return;
    if (MessageDlg(QStringLiteral("Confirma DUPLICAR PARCELA?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    talvex::fiscal::Ampulheta ampulheta;
    try {
        Avulso->Hoje = Dados->Hoje;
        Avulso->Duplicar();
    } catch (const ERUVeException& e) {
        ShowMessage(QStringLiteral("Erro: ") + e.Message());
        estadoCadastro(Avulso->Editando());
        return;
    }
    estadoCadastro(false);
}

void Tfrmcontpagar::DBEdit3Exit() {
    if (!Avulso->Editando() || !DBEdit3->text().trimmed().isEmpty())
        return;
    if (OnEscolherFornecedor)
        OnEscolherFornecedor(this);
}

void Tfrmcontpagar::DBLookupComboBox1Enter() {
    if (!Avulso->Editando())
        return;
    const QVariant cod = Dados->ZTVcto().FieldByName(QStringLiteral("CODFORN")).Value();
    TDBTable& fornecedores = Dados->ZTCadForn();
    // A supplier registered meanwhile becomes visible.
    if (!cod.isNull() && !fornecedores.Locate(QStringLiteral("CODFORN"), cod)) {
        fornecedores.Close();
        fornecedores.Open();
        Dados->Conexao().Rollback();
        fornecedores.Locate(QStringLiteral("CODFORN"), cod);
    }
}

bool Tfrmcontpagar::ReceberFornecedor(const QString& aba, int codForn) {
    (void)aba;
    if (!Avulso->Editando() || codForn <= 0)
        return false;
    DBLookupComboBox1Enter();
    Dados->ZTVcto().FieldByName(QStringLiteral("CODFORN")).SetAsInteger(codForn);
    if (!Dados->ZTCadForn().Locate(QStringLiteral("CODFORN"), codForn)) {
        Dados->ZTCadForn().Close();
        Dados->ZTCadForn().Open();
        Dados->Conexao().Rollback();
    }
    return true;
}

void Tfrmcontpagar::Edit2Exit() {
    if (Avulso->Editando() || Edit2->text().isEmpty())
        return;
    bool achou = true;
    try {
        achou = Avulso->ConsultarCodigo(Edit2->text());
    } catch (const ERUVeException& e) {
        ShowMessage(QStringLiteral("Erro: ") + e.Message());
    }
    if (!achou)
        ShowMessage(QStringLiteral("Despesa não encontrada!"));
}

void Tfrmcontpagar::Edit4Exit() {
    if (Avulso->Editando() || Edit4->text().isEmpty())
        return;
    bool achou = true;
    try {
        achou = Avulso->ConsultarNF(Edit4->text());
    } catch (const ERUVeException& e) {
        ShowMessage(QStringLiteral("Erro: ") + e.Message());
    }
    if (!achou)
        ShowMessage(QStringLiteral("Despesa não encontrada!"));
}
