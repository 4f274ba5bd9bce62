/*
 * Ties the shared two-page layout to RotasDados for the delivery routes and their cities.
 * Searches, additions, deletions and saves go through m_dados inside protegido, whose result tells
 * whether the step succeeded. A pending route edit is saved on returning to the list, before
 * cities are added and on closing. Cities come back from the picker through ReceberCidades, which
 * just collects the codes; AdicionarCidade stores them once the picker has ended.
 */
#include "commerce/delivery/frm_rotas.h"

#include "commerce/delivery/rotas_dados.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/telas_comuns.h"
#include "registers/frm_selecao.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using talvex::ui::tela::protegido;

TfrmRotas::TfrmRotas(const talvex::registers::SessaoBanco& sessao, QWidget* parent)
    : TfrmBaseCadastro(parent), m_sessao(sessao),
      m_dados(std::make_unique<talvex::commerce::RotasDados>(sessao)) {
    setObjectName(QStringLiteral("TfrmRotas"));
    setWindowTitle(QStringLiteral("Rotas"));
    btnAdicionar->setToolTip(QStringLiteral("Adicionar Rota"));
    btnExcluir->setToolTip(QStringLiteral("Excluir Rota"));
    lblDescricao->setText(QStringLiteral("Descrição da Rota"));
    btnAdicionarDetalhe->setToolTip(QStringLiteral("Adicionar Cidade"));
    btnExcluirDetalhe->setToolTip(QStringLiteral("Excluir Cidade"));
    dbgConsulta->SetDataSource(&m_dados->DSQuery());
    dbgConsulta->Model()->SetColumns(
        {{QStringLiteral("descricao"), QStringLiteral("Descrição da Rota"), 60}});
    // The description edits the same source that feeds the list, so the field and the list work on
    // one current route.
    edtDescricao->SetDataSource(&m_dados->DSQuery());
    edtDescricao->SetDataField(QStringLiteral("descricao"));
    dbgDetalhe->SetDataSource(&m_dados->DSRotasCidades());
    dbgDetalhe->SetMultiSelect(true);
    dbgDetalhe->Model()->SetColumns({{QStringLiteral("cidade"), QStringLiteral("Cidade"), 45},
                                     {QStringLiteral("uf"), QStringLiteral("UF"), 4}});

    connect(edtPesquisar, &QLineEdit::textChanged, this,
            [this](const QString& t) { protegido([&] { m_dados->Pesquisar(t); }); });
    connect(btnAdicionar, &QToolButton::clicked, this, &TfrmRotas::AdicionarRota);
    connect(btnExcluir, &QToolButton::clicked, this, &TfrmRotas::ExcluirRota);
    connect(btnAdicionarDetalhe, &QToolButton::clicked, this, &TfrmRotas::AdicionarCidade);
    connect(btnExcluirDetalhe, &QToolButton::clicked, this, &TfrmRotas::ExcluirCidade);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmRotas::Fechar);
    // The picker is a local object that lives for the length of this call, so its answer must have
    // arrived before the call returns. The screen comes in as a parameter, so a replacement needs
    // no capture.
    AbrirSeletorCidades = [](TfrmRotas& tela) {
        TFrmConsCidade seletor(tela.m_sessao, &tela, true);
        talvex::registers::ExecutarEscolha(seletor);
    };
    MostrarPagina(0);
}

TfrmRotas::~TfrmRotas() = default;

void TfrmRotas::PaginaMudou(int pagina) {
    TDBQuery& rotas = m_dados->Rotas();
    // With the query closed there are no rows to judge, so the page change passes unchecked.
    if (!rotas.Active())
        return;
    // With routes present, page 1 loads the cities of the current one. Without any, page 1 warns
    // and goes back to the list, as does page 0 when no edit is pending. Page 0 during an edit
    // reaches the last branch and saves.
    if (!rotas.IsEmpty() && pagina == 1) {
        protegido([&] { m_dados->ConsultarCidades(); });
    } else if (!m_dados->Editando() || pagina == 1) {
        if (rotas.IsEmpty()) {
            Atencao(QStringLiteral("Selecione ou adicione uma rota!"));
            MostrarPagina(0);
        }
    } else {
        protegido([&] { m_dados->Salvar(); });
    }
}

void TfrmRotas::AdicionarRota() {
    protegido([&] {
        m_dados->AdicionarRota();
        // Turned without PaginaMudou, so the route just added is not put through the checks meant
        // for an operator's change of page. If adding throws, neither the page nor the focus
        // moves.
        MostrarPagina(1);
        edtDescricao->setFocus();
    });
}

bool TfrmRotas::ReceberCidades(const QString& aba, const QList<int>& codigos) {
    (void)aba;
    // Codes are accepted just while AdicionarCidade has the picker open; at other times the answer
    // is false and nothing is kept.
    if (!m_escolhendo)
        return false;
    m_escolhidas = codigos;
    return true;
}

void TfrmRotas::AdicionarCidade() {
    // The route is stored before its first city, so the city rows have a route to name.
    if (!protegido([&] { m_dados->Salvar(); }))
        return;
    // Checked after the save, since a new route may have no usable id before it. An id of 0 or
    // less means there is no route to attach cities to.
    if (m_dados->IdRotaAtual() <= 0) {
        Atencao(QStringLiteral("Selecione ou adicione uma rota!"));
        return;
    }
    m_escolhidas.clear();
    m_escolhendo = true;
    AbrirSeletorCidades(*this);
    m_escolhendo = false;
    // A cancelled picker handed nothing back: no city row is made.
    const QList<int> cidades = std::exchange(m_escolhidas, {});
    if (!cidades.isEmpty())
        protegido([&] { m_dados->AdicionarCidades(cidades); });
}

void TfrmRotas::ExcluirRota() {
    const QList<int> linhas = dbgConsulta->Model()->SelectedRows();
    // An empty selection ends here before the question is asked.
    if (linhas.isEmpty() || !ConfirmarExclusao())
        return;
    protegido([&] { m_dados->ExcluirRotas(linhas); });
}

void TfrmRotas::ExcluirCidade() {
    const QList<int> linhas = dbgDetalhe->Model()->SelectedRows();
    if (linhas.isEmpty() || !ConfirmarExclusao())
        return;
    protegido([&] { m_dados->ExcluirCidades(linhas); });
}

void TfrmRotas::Fechar() {
    // If the save fails, the screen stays open with the edit still there.
    if (protegido([&] { m_dados->Salvar(); }))
        fecharTela();
}

bool TfrmRotas::EmEdicao() const {
    return m_dados->Editando();
}

bool TfrmRotas::SalvarEdicao() {
    return protegido([&] { m_dados->Salvar(); });
}

void TfrmRotas::DescartarEdicao() {
    // Cancels the pending edit of the route row alone; city rows are not touched.
    if (m_dados->Editando())
        m_dados->Rotas().Cancel();
}
