/*
 * Turns the shared two-page layout into the vehicle register by hiding its description and detail
 * rows and placing the vehicle's own fields there. List and fields are bound to one data source
 * from VeiculosDados, so the fields edit the current row of the list. Leaving the register page,
 * adding a vehicle, closing and the pending-edit interface store through Salvar, which also shows
 * why a vehicle was refused. Closing differs in that it drops what could not be stored.
 */
#include "commerce/delivery/frm_veiculos.h"

#include "commerce/delivery/veiculos_dados.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/telas_comuns.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using talvex::commerce::VeiculosDados;
using talvex::ui::tela::protegido;

TfrmVeiculos::TfrmVeiculos(const talvex::registers::SessaoBanco& sessao, QWidget* parent)
    : TfrmBaseCadastro(parent), m_dados(std::make_unique<VeiculosDados>(sessao)) {
    setObjectName(QStringLiteral("TfrmVeiculos"));
    setWindowTitle(QStringLiteral("Veículos"));
    TDataSource* ds = &m_dados->DSQuery();
    dbgConsulta->SetDataSource(ds);
    dbgConsulta->Model()->SetColumns({{QStringLiteral("MODELO"), QStringLiteral("Modelo"), 50},
                                      {QStringLiteral("PLACA"), QStringLiteral("Placa"), 12}});
    // The register page holds the vehicle's own fields instead of a description and detail rows.
    lblDescricao->hide();
    edtDescricao->hide();
    pnlDetalhe->hide();

    auto* campos = new QWidget(tsCadastro);
    auto* g = new QGridLayout(campos);
    // The next free cell, shared by reference with rotulo below. Each call moves it on, so the
    // order of the calls decides the layout.
    int linha = 0, col = 0;
    // Puts a label in one column and its widget in the next span columns, wrapping at column 6.
    // "Modelo" with span 3 takes columns 0 to 3, "Placa" takes 4 and 5, and the next field starts
    // a new row.
    const auto rotulo = [&](QGridLayout* grade, const QString& texto, QWidget* w, int span = 1) {
        grade->addWidget(new QLabel(texto), linha, col);
        grade->addWidget(w, linha, col + 1, 1, span);
        col += 1 + span;
        if (col >= 6) {
            col = 0;
            ++linha;
        }
    };
    // A maximo of 0 or less leaves the length unlimited by this code. The weight and volume fields
    // pass false for maiusculas, as capitals mean nothing for numbers.
    const auto texto = [&](const char* coluna, const char* nome, int maximo, bool maiusculas = true) {
        TDBEdit* e = talvex::ui::tela::campo(campos, ds, coluna, nome);
        if (maximo > 0)
            e->setMaxLength(maximo);
        if (maiusculas)
            talvex::ui::tela::emMaiusculas(e);
        return e;
    };
    const auto escolha = [&](QWidget* pai, const char* coluna, const char* nome, const QStringList& itens) {
        auto* c = new TDBComboBox(pai);
        c->setObjectName(QString::fromLatin1(nome));
        c->addItems(itens);
        // Adding items to an empty combo box selects the first one. Clearing that before the field
        // is bound keeps a vehicle with no type from appearing to have the first type of the list.
        c->setCurrentIndex(-1);
        c->SetDataSource(ds);
        c->SetDataField(QString::fromLatin1(coluna));
        return c;
    };
    edtModelo = texto("MODELO", "edtModelo", 60);
    edtPlaca = texto("PLACA", "edtPlaca", 10);
    edtUF = texto("UF", "edtUF", 2);
    edtTara = texto("TARA", "edtTara", 9, false);
    edtCapKg = texto("CAP_KG", "edtCapKg", 9, false);
    edtCapM3 = texto("CAP_M3", "edtCapM3", 9, false);
    edtRenavam = texto("RENAVAM", "edtRenavam", 11);
    rotulo(g, QStringLiteral("Modelo:"), edtModelo, 3);
    rotulo(g, QStringLiteral("Placa:"), edtPlaca);
    rotulo(g, QStringLiteral("Tara KG:"), edtTara);
    rotulo(g, QStringLiteral("Capacidade KG:"), edtCapKg);
    rotulo(g, QStringLiteral("Capacidade M3:"), edtCapM3);
    rotulo(g, QStringLiteral("UF:"), edtUF);
    rotulo(g, QStringLiteral("RENAVAM:"), edtRenavam);
    col = 4;
    // An empty filler for columns 4 and 5, after "UF" and "RENAVAM" took 0 to 3. It completes the
    // row, so the type boxes start at column 0 of the next one.
    rotulo(g, QString(), new QWidget(campos));
    cbxTipoRodado = escolha(campos, "TP_ROD", "cbxTipoRodado", VeiculosDados::TiposRodado());
    cbxTipoCarroceria = escolha(campos, "TP_CAR", "cbxTipoCarroceria", VeiculosDados::TiposCarroceria());
    cbxTipoVeiculo = escolha(campos, "TIPO_VEICULO", "cbxTipoVeiculo", VeiculosDados::TiposVeiculo());
    cbxTipoPropriedade =
        escolha(campos, "TIPO_PROPRIEDADE", "cbxTipoPropriedade", VeiculosDados::TiposPropriedade());
    rotulo(g, QStringLiteral("Tipo de Rodado"), cbxTipoRodado);
    rotulo(g, QStringLiteral("Tipo de Carroceria"), cbxTipoCarroceria);
    rotulo(g, QStringLiteral("Tipo de Veículo"), cbxTipoVeiculo);
    rotulo(g, QStringLiteral("Tipo de Propriedade"), cbxTipoPropriedade);

    grpProprietario = new QGroupBox(
        QStringLiteral(
            "Dados do Proprietário - Preencher somente quando o veículo for de propriedade de terceiros"),
        tsCadastro);
    grpProprietario->setObjectName(QStringLiteral("grpProprietario"));
    auto* p = new QGridLayout(grpProprietario);
    edtCPF = talvex::ui::tela::campo(grpProprietario, ds, "CPF", "edtCPF");
    edtRNTRC = talvex::ui::tela::campo(grpProprietario, ds, "RNTRC", "edtRNTRC");
    edtNomeProprietario =
        talvex::ui::tela::campo(grpProprietario, ds, "NOME_PROPRIETARIO", "edtNomeProprietario");
    edtUFProprietario = talvex::ui::tela::campo(grpProprietario, ds, "UF_PROPRIETARIO", "edtUFProprietario");
    edtIE = talvex::ui::tela::campo(grpProprietario, ds, "IE", "edtIE");
    edtCPF->setMaxLength(18);
    edtRNTRC->setMaxLength(9);
    edtNomeProprietario->setMaxLength(60);
    edtUFProprietario->setMaxLength(2);
    edtIE->setMaxLength(18);
    // RNTRC is left out of this loop, so its text keeps the case in which it is typed.
    for (TDBEdit* e : {edtCPF, edtNomeProprietario, edtUFProprietario, edtIE})
        talvex::ui::tela::emMaiusculas(e);
    cbxTipoProprietario = escolha(grpProprietario, "TIPO_PROPRIETARIO", "cbxTipoProprietario",
                                  VeiculosDados::TiposProprietario());
    // rotulo now fills a second grid, so its shared position must go back to the first cell;
    // otherwise the owner's fields would start where the vehicle's ended.
    linha = col = 0;
    rotulo(p, QStringLiteral("CPF/CNPJ:"), edtCPF);
    rotulo(p, QStringLiteral("RNTRC:"), edtRNTRC);
    rotulo(p, QStringLiteral("IE:"), edtIE);
    rotulo(p, QStringLiteral("Nome do Proprietário:"), edtNomeProprietario, 3);
    rotulo(p, QStringLiteral("UF:"), edtUFProprietario);
    rotulo(p, QStringLiteral("Tipo de Propriedade"), cbxTipoProprietario);

    // The cast relies on the base constructor giving tsCadastro a QVBoxLayout. Changing that
    // layout type there would break this line without a compile error.
    auto* v = static_cast<QVBoxLayout*>(tsCadastro->layout());
    // Inserted at 0 and 1 to stand above the hidden base widgets, which stay in the layout. The
    // stretch at the end keeps the fields at the top.
    v->insertWidget(0, campos);
    v->insertWidget(1, grpProprietario);
    v->addStretch(1);

    connect(edtPesquisar, &QLineEdit::textChanged, this,
            [this](const QString& t) { protegido([&] { m_dados->Pesquisar(t); }); });
    connect(btnAdicionar, &QToolButton::clicked, this, &TfrmVeiculos::Adicionar);
    connect(btnExcluir, &QToolButton::clicked, this, &TfrmVeiculos::Excluir);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmVeiculos::Fechar);
    MostrarPagina(0);
}

TfrmVeiculos::~TfrmVeiculos() = default;

void TfrmVeiculos::PaginaMudou(int pagina) {
    TDBQuery& q = m_dados->Query();
    if (!q.Active())
        return;
    // Arriving at page 1, or at page 0 with no edit pending, stores nothing; it warns and returns
    // to the list if there is neither a row nor an edit. Going to page 0 during an edit saves, and
    // a refusal brings page 1 back from within Salvar.
    if (!m_dados->Editando() || pagina == 1) {
        // A vehicle being added to an empty register counts as an edit, so the warning does not
        // block it.
        if (q.IsEmpty() && !m_dados->Editando()) {
            Atencao(QStringLiteral("Selecione ou adicione um veículo!"));
            MostrarPagina(0);
            return;
        }
        if (pagina == 1)
            edtModelo->setFocus();
    } else {
        Salvar();
    }
}

void TfrmVeiculos::Adicionar() {
    // A pending vehicle is stored first. If that fails, no new one is started and the operator
    // keeps the unfinished one.
    if (m_dados->Editando() && !Salvar())
        return;
    protegido([&] { m_dados->Adicionar(); });
    MostrarPagina(1);
    edtModelo->setFocus();
}

// Has two ways to fail. If protegido reports a failure, it returns false at once and leaves the
// page alone. If VeiculosDados refuses the vehicle, it shows the text from FMsg and opens the
// register page, so the operator can complete the fields.
bool TfrmVeiculos::Salvar() {
    bool salvo = false;
    if (!protegido([&] { salvo = m_dados->Salvar(); }))
        return false;
    if (!salvo) {
        Atencao(m_dados->FMsg.trimmed());
        MostrarPagina(1);
    }
    return salvo;
}

void TfrmVeiculos::Excluir() {
    // The rows are read before the question, and with none selected nothing is asked.
    const QList<int> linhas = dbgConsulta->Model()->SelectedRows();
    if (linhas.isEmpty() || !ConfirmarExclusao())
        return;
    protegido([&] { m_dados->Excluir(linhas); });
}

void TfrmVeiculos::Fechar() {
    // An incomplete vehicle is warned about and not stored: the tab closes without it.
    if (!Salvar())
        m_dados->Cancelar();
    fecharTela();
}

bool TfrmVeiculos::EmEdicao() const {
    return m_dados->Editando();
}

bool TfrmVeiculos::SalvarEdicao() {
    // A refusal here also shows the message and turns to the register page, so the caller gets
    // false with the incomplete vehicle in view.
    return Salvar();
}

void TfrmVeiculos::DescartarEdicao() {
    m_dados->Cancelar();
}
