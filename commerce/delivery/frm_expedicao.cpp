/*
 * Shows the filters of the expedition printouts and turns them into a FiltroExpedicao. The
 * constructor builds the widgets and reads the routes once into the combo box, keeping each id as
 * item data. A click on the button runs Gerar, which takes a snapshot of the widgets through
 * Filtro and hands it to the GerarRelatorio hook; the screen itself prints nothing.
 */
#include "commerce/delivery/frm_expedicao.h"

#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/telas_comuns.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmExpedicao::TfrmExpedicao(TDBConnection& conexao, QWidget* parent)
    : QWidget(parent), m_rotas(std::make_unique<TDBQuery>(&conexao)) {
    setObjectName(QStringLiteral("TfrmExpedicao"));
    setWindowTitle(QStringLiteral("Expedição"));
    auto* v = new QVBoxLayout(this);
    auto* filtros = new QGroupBox(this);
    auto* f = new QFormLayout(filtros);
    dtpDataEntrega = new QDateEdit(filtros);
    dtpDataEntrega->setObjectName(QStringLiteral("dtpDataEntrega"));
    dtpDataEntrega->setCalendarPopup(true);
    dtpDataEntrega->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    f->addRow(QStringLiteral("Data de Entrega:"), dtpDataEntrega);
    cbxRota = new QComboBox(filtros);
    cbxRota->setObjectName(QStringLiteral("cbxRota"));
    cbxRota->setMinimumWidth(320);
    // The focus event goes to the combo box and not to this widget, so a filter is needed for
    // eventFilter to see it.
    cbxRota->installEventFilter(this);
    f->addRow(QStringLiteral("Descrição da Rota:"), cbxRota);
    v->addWidget(filtros);

    auto* opcoes = new QGroupBox(QStringLiteral("Opções"), this);
    auto* o = new QHBoxLayout(opcoes);
    rgOpcoes = new QButtonGroup(this);
    rbExpedicao = new QRadioButton(QStringLiteral("Expedição"), opcoes);
    rbExpedicao->setObjectName(QStringLiteral("rbExpedicao"));
    rbEmbarque = new QRadioButton(QStringLiteral("Embarque"), opcoes);
    rbEmbarque->setObjectName(QStringLiteral("rbEmbarque"));
    rgOpcoes->addButton(rbExpedicao, 0);
    rgOpcoes->addButton(rbEmbarque, 1);
    rbExpedicao->setChecked(true);
    o->addWidget(rbExpedicao);
    o->addWidget(rbEmbarque);
    o->addStretch(1);
    v->addWidget(opcoes);

    chkEmbarqueResumido = new QCheckBox(QStringLiteral("Embarque Resumido"), this);
    chkEmbarqueResumido->setObjectName(QStringLiteral("chkEmbarqueResumido"));
    chkOcultarValores = new QCheckBox(QStringLiteral("Ocultar Valores Embarque"), this);
    chkOcultarValores->setObjectName(QStringLiteral("chkOcultarValores"));
    // Starts checked, matching the default of OcultarValores in FiltroExpedicao, so values are
    // printed on a loading report by choice and not by oversight.
    chkOcultarValores->setChecked(true);
    chkFinanceiroEfetivado = new QCheckBox(QStringLiteral("&Financeiro Efetivado"), this);
    chkFinanceiroEfetivado->setObjectName(QStringLiteral("chkFinanceiroEfetivado"));
    // Three states, starting in the middle one, let the operator leave the question open instead
    // of forcing yes or no. Filtro converts the state with EscolhaDoEstado.
    chkFinanceiroEfetivado->setTristate(true);
    chkFinanceiroEfetivado->setCheckState(Qt::PartiallyChecked);
    for (QCheckBox* c : {chkEmbarqueResumido, chkOcultarValores, chkFinanceiroEfetivado})
        v->addWidget(c);
    v->addStretch(1);

    auto* comandos = new QHBoxLayout;
    comandos->addStretch(1);
    btnGerar = new QPushButton(QStringLiteral("&Gerar Relatório"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    comandos->addWidget(btnGerar);
    v->addLayout(comandos);
    connect(btnGerar, &QPushButton::clicked, this, &TfrmExpedicao::Gerar);

    talvex::ui::tela::protegido([&] {
        m_rotas->SQL.SetText(QStringLiteral("select * from rotas order by descricao"));
        m_rotas->Open();
        // The blank item carries no data, which is how Filtro tells "every route" from a real one.
        // It must stay first, because eventFilter returns to index 0.
        cbxRota->addItem(QString());
        for (m_rotas->First(); !m_rotas->Eof(); m_rotas->Next())
            cbxRota->addItem(m_rotas->FieldByName(QStringLiteral("descricao")).AsString(),
                             m_rotas->FieldByName(QStringLiteral("id_rota")).AsInteger());
        // The combo box now holds its own copies of the names and ids, so the rows are no longer
        // needed. Routes added later do not appear until the screen is created again.
        m_rotas->Close();
        // Reading only: no transaction is left open.
        conexao.Commit();
    });
}

TfrmExpedicao::~TfrmExpedicao() = default;

// Runs whenever the screen is shown, not just the first time, so a date picked earlier goes back
// to today after the screen is hidden and shown again.
void TfrmExpedicao::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    dtpDataEntrega->setDate(QDate::currentDate());
}

bool TfrmExpedicao::eventFilter(QObject* alvo, QEvent* e) {
    // Entering the route box starts again from every route.
    if (alvo == cbxRota && e->type() == QEvent::FocusIn)
        cbxRota->setCurrentIndex(0);
    // The event is passed on, not consumed, so the combo box still takes the focus normally.
    return QWidget::eventFilter(alvo, e);
}

talvex::commerce::FiltroExpedicao TfrmExpedicao::Filtro() const {
    talvex::commerce::FiltroExpedicao f;
    f.DataEntrega = dtpDataEntrega->date();
    const QVariant rota = cbxRota->currentData();
    // Validity is tested, not the number: a route with id 7 gives "7", and the blank item, or no
    // current item, gives an empty text. Testing for zero instead would confuse an id of 0 with no
    // choice.
    f.IdRota = rota.isValid() ? QString::number(rota.toInt()) : QString();
    f.FinanceiroEfetivado = talvex::sales::EscolhaDoEstado(chkFinanceiroEfetivado->checkState());
    f.Embarque = rbEmbarque->isChecked();
    f.EmbarqueResumido = chkEmbarqueResumido->isChecked();
    f.OcultarValores = chkOcultarValores->isChecked();
    return f;
}

void TfrmExpedicao::Gerar() {
    // Until the program sets the hook, a click does nothing.
    if (!GerarRelatorio)
        return;
    const talvex::commerce::FiltroExpedicao f = Filtro();
    talvex::ui::tela::protegido([&] { GerarRelatorio(f); });
}
