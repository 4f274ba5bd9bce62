/*
 * Builds two pages of controls bound to the sale's dataset, so what is typed or chosen reaches the
 * sale's columns through its data source. The constructor creates queries and sources, builds both
 * pages, then Atualizar fills the lookup lists and AtualizarEstado enables or disables the key
 * controls. The referenced keys work differently: they live in a second dataset of the sale, shown
 * in a read-only grid and changed through IncluirChave and ExcluirChave. The sale is held by
 * reference and must outlive the page.
 */
#include "sales/venda_nfe_pagina.h"

#include "platform/base/dialogs.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "sales/venda_dados.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Creates a data-aware control bound to one column. The parent widget owns it, so the caller must
// not delete the pointer returned.
template <class W> W* ligado(QWidget* pai, TDataSource* fonte, const char* campo) {
    auto* w = new W(pai);
    w->SetDataSource(fonte);
    w->SetDataField(QString::fromLatin1(campo));
    return w;
}

// Drops blanks, dots and other separators: "3519 0812.34" gives "3519081234". Text without digits
// gives an empty string.
QString soDigitos(const QString& t) {
    QString d;
    for (QChar c : t)
        if (c.isDigit())
            d += c;
    return d;
}

} // namespace

// The order matters: the sources need their queries, the pages take the source pointers, and
// Atualizar ends in AtualizarEstado, which dereferences the key box and buttons made by montarNFe.
// The lookup queries share the sale's connection and get their SQL in Atualizar.
TfrmVendaNFe::TfrmVendaNFe(talvex::sales::VendaDados& venda, QWidget* parent)
    : QWidget(parent), m_venda(venda) {
    m_intermediadores = std::make_unique<TDBQuery>(&venda.Conexao());
    m_transportadoras = std::make_unique<TDBQuery>(&venda.Conexao());
    m_fonteIntermediadores = std::make_unique<TDataSource>(m_intermediadores.get());
    m_fonteTransportadoras = std::make_unique<TDataSource>(m_transportadoras.get());
    // Wraps the sale's own dataset of referenced keys; unlike the three lookup queries, that
    // dataset is not owned here.
    m_fonteRefChave = std::make_unique<TDataSource>(&venda.ZTRefChaveNFe());
    m_cfops = std::make_unique<TDBQuery>(&venda.Conexao());
    m_fonteCfops = std::make_unique<TDataSource>(m_cfops.get());
    // The sale stores the code in NUMCFOP while the list shows the description. The control
    // belongs to neither page: its parent is this widget and no layout here holds it.
    cbxNatureza = ligado<TDBLookupComboBox>(this, &venda.FonteVendas(), "NUMCFOP");
    cbxNatureza->SetListSource(m_fonteCfops.get());
    cbxNatureza->SetKeyField(QStringLiteral("NUMCFOP"));
    cbxNatureza->SetListField(QStringLiteral("DESCRICAO"));
    montarNFe();
    montarTransporte();
    Atualizar();
}

// Defined here because the header only forward-declares TDBQuery and TDataSource, and unique_ptr
// needs the complete types to delete them.
TfrmVendaNFe::~TfrmVendaNFe() = default;

void TfrmVendaNFe::montarNFe() {
    TDataSource* fonte = &m_venda.FonteVendas();
    pagNFe = new QWidget(this);
    // Two columns: the choices of the note on the left, the referenced keys and the status on the right.
    auto* colunas = new QHBoxLayout(pagNFe);
    auto* form = new QFormLayout;
    auto* direita = new QVBoxLayout;
    colunas->addLayout(form, 1);
    colunas->addLayout(direita, 1);
    const auto lista = [&](const char* campo, const QStringList& itens) {
        auto* c = ligado<TDBComboBox>(pagNFe, fonte, campo);
        c->addItems(itens);
        return c;
    };
    cbxEntradaSaida = lista("ENTRADA_SAIDA", {QStringLiteral("Entrada"), QStringLiteral("Saída")});
    form->addRow(QStringLiteral("Entrada/Saída"), cbxEntradaSaida);
    cbxFinalidade = lista("FINALIDADE_NFE", {QStringLiteral("Normal"), QStringLiteral("Complementar"),
                                             QStringLiteral("Ajuste"), QStringLiteral("Devolução")});
    form->addRow(QStringLiteral("Finalidade NFe"), cbxFinalidade);
    cbxIndFinal = lista("IND_FINAL", {QStringLiteral("Não"), QStringLiteral("Consumidor Final")});
    form->addRow(QStringLiteral("Op. Consumidor Final"), cbxIndFinal);

    auto* chaves = new QWidget(pagNFe);
    auto* lc = new QVBoxLayout(chaves);
    lc->setContentsMargins(0, 0, 0, 0);
    grdRefChave = new TDBGrid(chaves);
    grdRefChave->SetDataSource(m_fonteRefChave.get());
    // Read-only, so that a new key has to pass the length and duplicate checks of IncluirChave.
    grdRefChave->SetReadOnly(true);
    auto* linha = new QHBoxLayout;
    edtRefChave = new QLineEdit(chaves);
    // In groups of four, 44 digits take 10 separators, 54 characters in all, so 60 leaves some
    // room; the exact count is checked in IncluirChave.
    edtRefChave->setMaxLength(60); // blanks and dots as keys are often written
    btnIncluirChave = new QPushButton(QStringLiteral("Incluir"), chaves);
    btnExcluirChave = new QPushButton(QStringLiteral("Excluir"), chaves);
    linha->addWidget(edtRefChave, 1);
    linha->addWidget(btnIncluirChave);
    linha->addWidget(btnExcluirChave);
    lc->addWidget(grdRefChave);
    lc->addLayout(linha);
    direita->addWidget(new QLabel(QStringLiteral("Chave NFe Referenciada p/ devolução:"), pagNFe));
    direita->addWidget(chaves, 1);
    connect(btnIncluirChave, &QPushButton::clicked, this, [this] { IncluirChave(); });
    connect(btnExcluirChave, &QPushButton::clicked, this, [this] { ExcluirChave(); });

    cbxIndIntermed = lista("IND_INTERMED", {QStringLiteral("0 - Sem Operação"),
                                            QStringLiteral("1 - Operação sem intermediador"),
                                            QStringLiteral("2 - Operação com intermediador")});
    form->addRow(QStringLiteral("Indicador de Intermediador:"), cbxIndIntermed);
    cbxIntermediador = ligado<TDBLookupComboBox>(pagNFe, fonte, "CODINDINTERMED");
    cbxIntermediador->SetListSource(m_fonteIntermediadores.get());
    cbxIntermediador->SetKeyField(QStringLiteral("CODCLI"));
    cbxIntermediador->SetListField(QStringLiteral("RAZAOSOC"));
    form->addRow(QStringLiteral("Razão Social do Intermediador:"), cbxIntermediador);
    cbxIndPres =
        lista("IND_PRES", {QStringLiteral("0 - Não se aplica"), QStringLiteral("1 - Operação presencial"),
                           QStringLiteral("2 - Operação não presencial, pela Internet"),
                           QStringLiteral("3 - Operação não presencial, tele atendimento"),
                           QStringLiteral("4 - NFC-e em operação com entrega a domicílio"),
                           QStringLiteral("5 - Operação presencial, fora do estabelecimento"),
                           QStringLiteral("9 - Operação não presencial, outros")});
    form->addRow(QStringLiteral("Indicador de Presença:"), cbxIndPres);
    // The issuers are read once, while the page is built; Atualizar does not refresh them.
    cbxEmitente = lista("NOME_EMPRESA", m_venda.Emitentes());
    form->addRow(QStringLiteral("CNPJ Emitente:"), cbxEmitente);

    // Written by the sales desk's fiscal tab; shown only.
    auto* status = new QGroupBox(QStringLiteral("Status"), pagNFe);
    auto* fs = new QFormLayout(status);
    edtDataEmail = ligado<TDBEdit>(status, fonte, "DATA_EMAIL");
    edtStatusNF = ligado<TDBEdit>(status, fonte, "STATUS_NF");
    edtStatusNFRec = ligado<TDBEdit>(status, fonte, "STATUS_NF_REC");
    for (TDBEdit* e : {edtDataEmail, edtStatusNF, edtStatusNFRec})
        e->setReadOnly(true);
    fs->addRow(QStringLiteral("Data Envio E-mail NFe:"), edtDataEmail);
    fs->addRow(QStringLiteral("Status NFe Envio:"), edtStatusNF);
    fs->addRow(QStringLiteral("Status NFe Retorno:"), edtStatusNFRec);
    direita->addWidget(status);
}

void TfrmVendaNFe::montarTransporte() {
    TDataSource* fonte = &m_venda.FonteVendas();
    pagTransporte = new QWidget(this);
    // The carrier and the volumes side by side, the group codes beside them.
    auto* raiz = new QHBoxLayout(pagTransporte);
    auto* grupo = new QGroupBox(QStringLiteral("Transportador / Volumes Transportados"), pagTransporte);
    auto* colunas = new QHBoxLayout(grupo);
    auto* transportador = new QFormLayout;
    auto* volumes = new QFormLayout;
    colunas->addLayout(transportador, 1);
    colunas->addLayout(volumes, 1);
    // Points at the column being filled: the carrier first, then the volumes from ESPECIE on.
    QFormLayout* form = transportador;
    cbxTransportadora = ligado<TDBLookupComboBox>(grupo, fonte, "CODTRANSP");
    cbxTransportadora->SetListSource(m_fonteTransportadoras.get());
    cbxTransportadora->SetKeyField(QStringLiteral("CODFORN"));
    cbxTransportadora->SetListField(QStringLiteral("RAZAOSOC"));
    form->addRow(QStringLiteral("Razão Social da Transportadora:"), cbxTransportadora);
    // Bound to the same CODTRANSP as the list above, so the carrier can be given by code or by
    // name and both controls share one value.
    edtCodTransp = ligado<TDBEdit>(grupo, fonte, "CODTRANSP");
    form->addRow(QStringLiteral("Cód. Transp:"), edtCodTransp);
    edtPlaca = ligado<TDBEdit>(grupo, fonte, "PLACA");
    edtPlaca->SetEditMask(QStringLiteral(">aaa9999;_"));
    form->addRow(QStringLiteral("Placa do Veículo:"), edtPlaca);
    edtUF = ligado<TDBEdit>(grupo, fonte, "UF");
    edtUF->SetEditMask(QStringLiteral(">aa;_"));
    form->addRow(QStringLiteral("UF:"), edtUF);
    const auto quantidade = [&](const char* campo) {
        auto* e = ligado<TDBNumericEdit>(grupo, fonte, campo);
        e->Decimals = 3;
        e->DisplayFormat = QStringLiteral("0.000");
        return e;
    };
    edtQtde = quantidade("QTDE");
    form->addRow(QStringLiteral("Quantidade:"), edtQtde);
    const auto maiusculas = [&](const char* campo) {
        auto* e = ligado<TDBEdit>(grupo, fonte, campo);
        MaiusculasAoDigitar(e);
        return e;
    };
    form = volumes;
    edtEspecie = maiusculas("ESPECIE");
    form->addRow(QStringLiteral("Espécie:"), edtEspecie);
    edtMarca = maiusculas("MARCA");
    form->addRow(QStringLiteral("Marca:"), edtMarca);
    edtNumeracao = maiusculas("NUMERACAO");
    form->addRow(QStringLiteral("Número:"), edtNumeracao);
    edtPesoB = quantidade("PESOB");
    form->addRow(QStringLiteral("Peso Bruto:"), edtPesoB);
    edtPesoL = quantidade("PESOL");
    form->addRow(QStringLiteral("Peso Líquido:"), edtPesoL);
    cbxFreteConta = ligado<TDBComboBox>(grupo, fonte, "FRETECONTA");
    cbxFreteConta->addItems(
        {QStringLiteral("1- EMITENTE"), QStringLiteral("2- DESTINATÁRIO"), QStringLiteral("3- TERCEIROS")});
    form->addRow(QStringLiteral("Frete por Conta"), cbxFreteConta);
    raiz->addWidget(grupo, 2);

    auto* grupoSaida = new QGroupBox(QStringLiteral("Emissão de Saída em Grupo - Códigos"), pagTransporte);
    auto* lg = new QVBoxLayout(grupoSaida);
    memCodSaidaGrupo = ligado<TDBMemo>(grupoSaida, fonte, "COD_SAIDA_NF_GRUPO");
    lg->addWidget(memCodSaidaGrupo);
    raiz->addWidget(grupoSaida, 1);
}

// Closes each query before giving it its SQL and opening it again, so rows registered meanwhile
// appear. The code is a second sort key: entries with the same name keep a fixed order between
// reloads.
void TfrmVendaNFe::Atualizar() {
    m_cfops->Close();
    // A CFOP row without a code is left out, since the code is the key the list writes to the
    // sale.
    m_cfops->SQL.SetText(QStringLiteral(
        R"(select "NUMCFOP", "DESCRICAO" from "CADCFOP" where "NUMCFOP" is not null order by "DESCRICAO", "NUMCFOP")"));
    m_cfops->Open();
    m_intermediadores->Close();
    m_intermediadores->SQL.SetText(
        QStringLiteral(R"(select "CODCLI", "RAZAOSOC" from "CADCLI" order by "RAZAOSOC", "CODCLI")"));
    m_intermediadores->Open();
    m_transportadoras->Close();
    m_transportadoras->SQL.SetText(
        QStringLiteral(R"(select "CODFORN", "RAZAOSOC" from "CADFORN" order by "RAZAOSOC", "CODFORN")"));
    m_transportadoras->Open();
    AtualizarEstado();
}

// Nothing in this class watches the sale's state, so this has to be called after editing starts or
// ends. The bound controls are not touched here.
void TfrmVendaNFe::AtualizarEstado() {
    const bool ed = m_venda.Editando();
    edtRefChave->setEnabled(ed);
    btnIncluirChave->setEnabled(ed);
    btnExcluirChave->setEnabled(ed);
}

// Adds the typed key as a new row tied to the sale by CODVENDA. The box is cleared only after
// Post, so a rejected key stays there to be corrected.
void TfrmVendaNFe::IncluirChave() {
    if (!m_venda.Editando())
        return;
    const QString chave = soDigitos(edtRefChave->text());
    // The separators are gone by now, so a key written in groups of four still counts 44; 43 or 45
    // digits, or an empty box, get the warning.
    if (chave.size() != 44) {
        MessageDlg(QStringLiteral("A chave de acesso referenciada tem 44 dígitos. Confira a chave digitada."),
                   mtWarning, {mbOK});
        return;
    }
    TDBQuery& ref = m_venda.ZTRefChaveNFe();
    // A key already listed is skipped without a message. The search uses bare digits, the form in
    // which this method stores keys, so different spacing does not hide a duplicate.
    if (ref.Locate(QStringLiteral("REF_CHAVE"), chave))
        return;
    ref.Append();
    ref.FieldByName(QStringLiteral("CODVENDA")).SetAsInteger(m_venda.CodVenda());
    ref.FieldByName(QStringLiteral("REF_CHAVE")).SetAsString(chave);
    ref.Post();
    edtRefChave->clear();
}

// Removes the dataset's current row without asking. With no rows, or outside editing, nothing
// happens.
void TfrmVendaNFe::ExcluirChave() {
    TDBQuery& ref = m_venda.ZTRefChaveNFe();
    if (m_venda.Editando() && !ref.IsEmpty())
        ref.Delete();
}
