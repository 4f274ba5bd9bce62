// The service-order document's "Nota Fiscal de Serviços" tab: the NFS-e data of the order, its service
// activity and place of service, and the button that issues its service invoice.
#include "services/cons_prestserv.h"
#include "services/frm_prestserv.h"
#include "services/lista_servicos.h"
#include "services/prestserv_nfse.h"

#include "platform/base/dialogs.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/telas_comuns.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

QWidget* Tfrmprestserv::montarAbaNFSe(TDataSource* os) {
    using talvex::ui::tela::campo;
    // Created before the widgets, since the two lookup lists below bind to its data sources by
    // address. It stays a member because those lists go on using it after the tab is returned.
    m_listasNFSe = std::make_unique<talvex::services::ListasNFSeServico>(m_dados->Conexao());
    talvex::ui::tela::protegido([&] { m_listasNFSe->Abrir(); });
    TabNFSe = new QWidget(this);
    TabNFSe->setObjectName(QStringLiteral("TabNFSe"));
    // Short rows, so that the tab fits the narrowest place the document is docked in.
    auto* v = new QVBoxLayout(TabNFSe);
    const auto linha = [&] {
        auto* h = new QHBoxLayout;
        v->addLayout(h);
        return h;
    };
    const auto rotulo = [&](QHBoxLayout* h, const QString& texto, QWidget* pai) {
        auto* l = new QLabel(texto, pai);
        h->addWidget(l);
        return l;
    };
    QHBoxLayout* h = linha();
    lblNFSe = rotulo(h, QStringLiteral("Nº NFSe:"), TabNFSe);
    DBEditNFSe = campo(TabNFSe, os, "NFSE", "DBEditNFSe", true);
    h->addWidget(DBEditNFSe);
    rotulo(h, QStringLiteral("Status NFSe:"), TabNFSe);
    DBEditStatusNFSe = campo(TabNFSe, os, "RETORNO_NFSE", "DBEditStatusNFSe", true);
    h->addWidget(DBEditStatusNFSe, 1);
    h = linha();
    rotulo(h, QStringLiteral("Data Envio E-mail:"), TabNFSe);
    DBEditDataEmail = campo(TabNFSe, os, "DATA_EMAIL_NFSE", "DBEditDataEmail", true);
    h->addWidget(DBEditDataEmail);
    rotulo(h, QStringLiteral("Nº RPS:"), TabNFSe);
    DBEditRPS = campo(TabNFSe, os, "CTR_NFSE", "DBEditRPS");
    h->addWidget(DBEditRPS);
    lblLote = rotulo(h, QStringLiteral("Nº Lote:"), TabNFSe);
    DBEditLote = campo(TabNFSe, os, "LOTE_NFSE", "DBEditLote");
    h->addWidget(DBEditLote);
    h = linha();
    rotulo(h, QStringLiteral("Código Atividade de Serviço:"), TabNFSe);
    // This list is bound to CODIGO_ATIVIDADE of the order, the field BitBtnNFClick requires before
    // it issues anything.
    DBLCBAtividade =
        talvex::ui::tela::lista(TabNFSe, os, "CODIGO_ATIVIDADE", &m_listasNFSe->FonteAtividades(),
                                "CODIGO_ATIVIDADE", "AtividadeAliquota", "DBLCBAtividade");
    h->addWidget(DBLCBAtividade, 1);
    BitBtnNF = talvex::ui::tela::botao(TabNFSe, QStringLiteral("NFS-e"), "BitBtnNF",
                                       QStringLiteral("Nota Fiscal de Serviços Eletrônica"));
    h->addWidget(BitBtnNF);

    GroupBoxLocal = new QGroupBox(QStringLiteral("Local da Prestação"), TabNFSe);
    GroupBoxLocal->setObjectName(QStringLiteral("GroupBoxLocal"));
    auto* gl = new QHBoxLayout(GroupBoxLocal);
    DBCheckBoxTomador = new TDBCheckBox(QStringLiteral("Serviço Realizado Tomador NFSe"), GroupBoxLocal);
    DBCheckBoxTomador->setObjectName(QStringLiteral("DBCheckBoxTomador"));
    DBCheckBoxTomador->SetDataSource(os);
    DBCheckBoxTomador->SetDataField(QStringLiteral("SERVICO_MUNICIPIO_TOMADOR_NFSE"));
    gl->addWidget(DBCheckBoxTomador);
    lblMunicipio = rotulo(gl, QStringLiteral("Munícipio:"), GroupBoxLocal);
    // The field names differ: the order's CODCIDADE_TOMADOR is matched to CODCIDADE in the list,
    // and CidadeUF is what is shown.
    DBLCBMunicipio =
        talvex::ui::tela::lista(GroupBoxLocal, os, "CODCIDADE_TOMADOR", &m_listasNFSe->FonteCidades(),
                                "CODCIDADE", "CidadeUF", "DBLCBMunicipio");
    gl->addWidget(DBLCBMunicipio, 1);
    v->addWidget(GroupBoxLocal);

    v->addWidget(new QLabel(QStringLiteral("Descrição dos Serviços Realizados:"), TabNFSe));
    DBMemoDescServicos = new TDBMemo(TabNFSe);
    DBMemoDescServicos->setObjectName(QStringLiteral("DBMemoDescServicos"));
    DBMemoDescServicos->SetDataSource(os);
    DBMemoDescServicos->SetDataField(QStringLiteral("DESC_SERVICOS"));
    // It grows with the tab; its least height keeps the document within a small display.
    DBMemoDescServicos->setMinimumHeight(40);
    v->addWidget(DBMemoDescServicos, 1);
    // Activities registered meanwhile show up when the tab is shown.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int i) {
        // Compares the page, not a fixed index, because tabs are taken out and put in elsewhere
        // and the number can shift. With no page left Qt sends -1, widget(-1) is null and nothing
        // is read.
        if (PageControl->widget(i) == TabNFSe)
            talvex::ui::tela::protegido([&] { m_listasNFSe->Abrir(); });
    });
    return TabNFSe;
}

// Fits the tab to a layout; montarAbaNFSe must have run, as the widgets are used without a null
// test. The two flags are independent: (false, true) hides the lot number and shows the
// municipality. DBCheckBoxTomador is left as it is in both cases.
void Tfrmprestserv::AbaNFSeCom(bool lote, bool localPrestacao) {
    lblNFSe->setVisible(true);
    lblLote->setVisible(lote);
    DBEditLote->setVisible(lote);
    // Without the group the check box stands on its own.
    GroupBoxLocal->setTitle(localPrestacao ? QStringLiteral("Local da Prestação") : QString());
    GroupBoxLocal->setFlat(!localPrestacao);
    lblMunicipio->setVisible(localPrestacao);
    DBLCBMunicipio->setVisible(localPrestacao);
}

void Tfrmprestserv::BitBtnNFClick() {
    auto& d = *m_dados;
    const int cod = d.CodServ();
    // An order being edited or without a code is refused, so the callback gets the code of an
    // order that is not in the middle of a change.
    if (d.Editando() || cod <= 0)
        return;
    // A value of blanks counts as empty. The tab is brought to the front before the focus call, so
    // that the cursor lands on a list the user can see.
    if (d.ZTPrestServ().FieldByName(QStringLiteral("CODIGO_ATIVIDADE")).AsString().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("Informe o Código Atividade de Serviço!"));
        PageControl->setCurrentWidget(TabNFSe);
        DBLCBAtividade->setFocus();
        return;
    }
    if (AbrirNFSe)
        talvex::ui::tela::protegido([&] { AbrirNFSe(this, cod); });
    // Runs even with no AbrirNFSe set, and reads back whatever the issuing step changed in the
    // order.
    RecarregarServicos();
}

void Tfrmprestserv::RecarregarServicos() {
    auto& d = *m_dados;
    // Taken before the reload, which can leave the dataset on another order.
    const int cod = d.CodServ();
    QDate inicio;
    // Climbs to the nearest services list that contains the document and takes its start date.
    // Standing alone, or with text that is no date, inicio stays a null QDate.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* lista = qobject_cast<TelaListaServicos*>(w)) {
            if (!talvex::services::LerDataConsServ(lista->MaskEdit1->text(), inicio))
                inicio = QDate();
            break;
        }
    talvex::ui::tela::protegido([&] {
        // If order 120 is older than the start date, the set loaded here lacks it, CodServ() is no
        // longer 120, and the second call loads it alone. With cod 0 there is no order to bring
        // back and the second call is skipped.
        d.VinculaCodServ(cod, true, inicio);
        // An order from before that date is not in the set: it stays on screen by itself.
        if (cod > 0 && d.CodServ() != cod)
            d.VinculaCodServ(cod);
        m_listasNFSe->Abrir();
    });
    AtualizarTela();
}
