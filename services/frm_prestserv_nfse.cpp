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

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

QWidget* Tfrmprestserv::montarAbaNFSe(TDataSource* os) {
    using talvex::ui::tela::campo;
    m_listasNFSe = std::make_unique<talvex::services::ListasNFSeServico>(m_dados->Conexao());
    talvex::ui::tela::protegido([&] { m_listasNFSe->Abrir(); });
    TabNFSe = new QWidget(this);
    TabNFSe->setObjectName(QStringLiteral("TabNFSe"));
    auto* g = new QGridLayout(TabNFSe);
    const auto rotulo = [&](const QString& texto, int lin, int col) {
        auto* l = new QLabel(texto, TabNFSe);
        g->addWidget(l, lin, col);
        return l;
    };
    lblNFSe = rotulo(QStringLiteral("Nº NFSe:"), 0, 0);
    DBEditNFSe = campo(TabNFSe, os, "NFSE", "DBEditNFSe", true);
    g->addWidget(DBEditNFSe, 0, 1);
    rotulo(QStringLiteral("Status NFSe:"), 0, 2);
    DBEditStatusNFSe = campo(TabNFSe, os, "RETORNO_NFSE", "DBEditStatusNFSe", true);
    g->addWidget(DBEditStatusNFSe, 0, 3, 1, 3);
    rotulo(QStringLiteral("Data Envio E-mail:"), 0, 6);
    DBEditDataEmail = campo(TabNFSe, os, "DATA_EMAIL_NFSE", "DBEditDataEmail", true);
    g->addWidget(DBEditDataEmail, 0, 7);
    rotulo(QStringLiteral("Nº RPS:"), 1, 0);
    DBEditRPS = campo(TabNFSe, os, "CTR_NFSE", "DBEditRPS");
    g->addWidget(DBEditRPS, 1, 1);
    lblLote = rotulo(QStringLiteral("Nº Lote:"), 1, 2);
    DBEditLote = campo(TabNFSe, os, "LOTE_NFSE", "DBEditLote");
    g->addWidget(DBEditLote, 1, 3);
    rotulo(QStringLiteral("Código Atividade de Serviço:"), 1, 4);
    DBLCBAtividade =
        talvex::ui::tela::lista(TabNFSe, os, "CODIGO_ATIVIDADE", &m_listasNFSe->FonteAtividades(),
                                "CODIGO_ATIVIDADE", "AtividadeAliquota", "DBLCBAtividade");
    g->addWidget(DBLCBAtividade, 1, 5, 1, 3);

    GroupBoxLocal = new QGroupBox(QStringLiteral("Local da Prestação"), TabNFSe);
    GroupBoxLocal->setObjectName(QStringLiteral("GroupBoxLocal"));
    auto* h = new QHBoxLayout(GroupBoxLocal);
    DBCheckBoxTomador = new TDBCheckBox(QStringLiteral("Serviço Realizado Tomador NFSe"), GroupBoxLocal);
    DBCheckBoxTomador->setObjectName(QStringLiteral("DBCheckBoxTomador"));
    DBCheckBoxTomador->SetDataSource(os);
    DBCheckBoxTomador->SetDataField(QStringLiteral("SERVICO_MUNICIPIO_TOMADOR_NFSE"));
    h->addWidget(DBCheckBoxTomador);
    lblMunicipio = new QLabel(QStringLiteral("Munícipio:"), GroupBoxLocal);
    h->addWidget(lblMunicipio);
    DBLCBMunicipio =
        talvex::ui::tela::lista(GroupBoxLocal, os, "CODCIDADE_TOMADOR", &m_listasNFSe->FonteCidades(),
                                "CODCIDADE", "CidadeUF", "DBLCBMunicipio");
    h->addWidget(DBLCBMunicipio, 1);
    g->addWidget(GroupBoxLocal, 2, 0, 1, 7);
    BitBtnNF = talvex::ui::tela::botao(TabNFSe, QStringLiteral("NFS-e"), "BitBtnNF",
                                       QStringLiteral("Nota Fiscal de Serviços Eletrônica"));
    g->addWidget(BitBtnNF, 2, 7);

    g->addWidget(new QLabel(QStringLiteral("Descrição dos Serviços Realizados:"), TabNFSe), 3, 0, 1, 8);
    DBMemoDescServicos = new TDBMemo(TabNFSe);
    DBMemoDescServicos->setObjectName(QStringLiteral("DBMemoDescServicos"));
    DBMemoDescServicos->SetDataSource(os);
    DBMemoDescServicos->SetDataField(QStringLiteral("DESC_SERVICOS"));
    g->addWidget(DBMemoDescServicos, 4, 0, 1, 8);
    g->setRowStretch(4, 1);
    g->setColumnStretch(5, 1);
    // Activities registered meanwhile show up when the tab is shown.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int i) {
        if (PageControl->widget(i) == TabNFSe)
            talvex::ui::tela::protegido([&] { m_listasNFSe->Abrir(); });
    });
    return TabNFSe;
}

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
    if (d.Editando() || cod <= 0)
        return;
    if (d.ZTPrestServ().FieldByName(QStringLiteral("CODIGO_ATIVIDADE")).AsString().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("Informe o Código Atividade de Serviço!"));
        PageControl->setCurrentWidget(TabNFSe);
        DBLCBAtividade->setFocus();
        return;
    }
    if (AbrirNFSe)
        talvex::ui::tela::protegido([&] { AbrirNFSe(this, cod); });
    RecarregarServicos();
}

void Tfrmprestserv::RecarregarServicos() {
    auto& d = *m_dados;
    const int cod = d.CodServ();
    QDate inicio;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* lista = qobject_cast<TelaListaServicos*>(w)) {
            if (!talvex::services::LerDataConsServ(lista->MaskEdit1->text(), inicio))
                inicio = QDate();
            break;
        }
    talvex::ui::tela::protegido([&] {
        d.VinculaCodServ(cod, true, inicio);
        // An order from before that date is not in the set: it stays on screen by itself.
        if (cod > 0 && d.CodServ() != cod)
            d.VinculaCodServ(cod);
        m_listasNFSe->Abrir();
    });
    AtualizarTela();
}
