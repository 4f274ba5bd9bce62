// The manifest of the entry screen's current row into the MDF-e model.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "transport/cadastro_transporte.h"
#include "transport/dao_mdfe.h"
#include "transport/mdfe_dados.h"
#include "transport/mdfe_emissao.h"
#include "transport/transport_exceptions.h"
#include "transport/transporte_util.h"

using namespace RUVeMDFeConversao;
namespace mdfm = RUVeMDFe;

namespace talvex::transport {

// Fills the MDF-e model from the entry screen's row, its detail rows, the registers and the
// settings read from the ini file. PreencherMDFe drives it: it checks the data, obtains the
// numeric code, then hands the model to one helper per section, and the key counts taken while
// filling the unloading city become the totals. List entries are appended with New(), so the model
// must arrive empty or its entries would be doubled. A missing postal code, traction vehicle or
// driver raises an exception midway, leaving the model partly filled.
AjustesMDFe AjustesMDFe::Ler(TCustomIniFile& ini, const QString& cnpj) {
    AjustesMDFe a;
    a.CNPJ = cnpj;
    a.Ambiente = ini.ReadInteger(QStringLiteral("WebServiceMDFE"), QStringLiteral("Ambiente_") + cnpj, 1);
    a.FormaEmissao = ini.ReadInteger(QStringLiteral("GeralMDFE"), QStringLiteral("FormaEmissao_") + cnpj, 0);
    const QString seguro = QStringLiteral("SeguroMDFE");
    a.Seguradora = ini.ReadString(seguro, QStringLiteral("Seguradora_") + cnpj, QString());
    a.CNPJSeguradora = ini.ReadString(seguro, QStringLiteral("CNPJSeguradora_") + cnpj, QString());
    a.Apolice = ini.ReadString(seguro, QStringLiteral("Apolice_") + cnpj, QString());
    return a;
}

namespace {

// The position in TiposRodado() is cast straight to the enum, so that list and TTipoRodado must
// keep the same order. The match is exact apart from outer spaces; a text not in the list becomes
// trNaoAplicavel.
TTipoRodado rodado(const QString& t) {
    const QStringList& nomes = VeiculoDados::TiposRodado();
    const qsizetype i = nomes.indexOf(t.trimmed());
    return i < 0 ? TTipoRodado::trNaoAplicavel : TTipoRodado(int(i));
}

// Works by position like rodado: reordering TiposCarroceria() or TTipoCarroceria alone would
// silently change the body type sent.
TTipoCarroceria carroceria(const QString& t) {
    const QStringList& nomes = VeiculoDados::TiposCarroceria();
    const qsizetype i = nomes.indexOf(t.trimmed());
    return i < 0 ? TTipoCarroceria::tcNaoAplicavel : TTipoCarroceria(int(i));
}

// The list below follows the order of TComp, because the index is cast to it: "Frete" is found at
// 3 and becomes the enum's fourth value. Case and accents must match, and an unknown description
// falls back to tcValePedagio.
TComp componente(const QString& t) {
    static const QStringList nomes{QStringLiteral("Vale Pedágio"), QStringLiteral("Impostos"),
                                   QStringLiteral("Despesas"), QStringLiteral("Frete"),
                                   QStringLiteral("Outros")};
    const qsizetype i = nomes.indexOf(t.trimmed());
    return i < 0 ? TComp::tcValePedagio : TComp(int(i));
}

// Takes the plate by value, so the caller's string is untouched: "ABC-1234" gives "ABC1234".
QString semHifen(QString placa) {
    return placa.remove(QLatin1Char('-')).trimmed();
}

int inteiroMDFe(const TDBQuery& h, const char* c) {
    return int(h.FieldByName(QString::fromLatin1(c)).AsInteger());
}

double realMDFe(const TDBQuery& h, const char* c) {
    return h.FieldByName(QString::fromLatin1(c)).AsFloat();
}

// One column of the vehicle with this code. A null result is what veiculosMDFe takes as "not
// registered", while numeric columns read through toInt() turn null into 0.
QVariant veiculoMDFe(const TDBQuery& veiculos, int cod, const char* coluna) {
    return veiculos.Lookup(QStringLiteral("CODVEICULO"), cod, QString::fromLatin1(coluna));
}

void identificacaoMDFe(mdfm::TIde& ide, MdfeDados& d, const AjustesMDFe& a, int cMDF) {
    const TDBQuery& h = d.Cabecalho();
    const TDataSet& e = d.Empresa();
    // The first two digits of the seven-digit city code are the state: 3550308 / 100000 gives 35.
    // The issue time below is derived from this value, so it has to be set before dhEmi.
    ide.cUF = TextoDe(e, "CODCIDADE").toInt() / 100000;
    // Only 0 selects production; any other number in the settings, like the default 1, goes to
    // homologation.
    ide.tpAmb = a.Ambiente == 0 ? TRUVeTipoAmbiente::taProducao : TRUVeTipoAmbiente::taHomologacao;
    // Carriers (CNAE 4930-2) issue as carriers; anyone else carries its own cargo.
    ide.tpEmit = SomenteNumeros(TextoDe(e, "CNAE")).left(5) == QLatin1String("49302")
                     ? TTpEmitenteMDFe::teTransportadora
                     : TTpEmitenteMDFe::teTranspCargaPropria;
    ide.modelo = QStringLiteral("58");
    ide.serie = talvex::transport::kSerieMDFe;
    ide.nMDF = inteiroMDFe(h, "N_MDFE");
    ide.cMDF = cMDF;
    ide.modal = TModalMDFe::moRodoviario;
    // The machine's instant at the offset of the issuer's state, whatever zone this machine runs in.
    ide.dhEmi =
        RUVeDFeUtil::InstanteDoEmitente(QDateTime::currentDateTime(), RUVeDFeConversao::CodigoParaUF(ide.cUF),
                                        RUVeDFeUtil::TimeZoneConfGlobal());
    ide.tpEmis = FormaEmissao(a.FormaEmissao);
    ide.procEmi = TRUVeProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = QStringLiteral("1.0");
    ide.UFIni = TextoDe(h, "desc_uf_carrega");
    ide.UFFim = TextoDe(h, "desc_uf_descarregamento");
    const LinhasDetalhe percurso{d.Percurso()};
    // One entry per route row, in the order of the rows; with no rows the list stays empty.
    for (int i = 0; i < percurso.Count(); ++i)
        ide.infPercurso.New()->UFPer = percurso(i, "UFPER").toString().trimmed().toUpper();
    // A single loading city is written, taken from the header row.
    mdfm::TinfMunCarregaCollectionItem* carrega = ide.infMunCarrega.New();
    carrega->cMunCarrega = inteiroMDFe(h, "C_MUN_CARREGA");
    carrega->xMunCarrega = TextoDe(h, "desc_mun_carrega");
}

void emitenteMDFe(mdfm::Temit& emitente, const TDataSet& e) {
    // The company row keeps the issuer's tax number in CPF and the state registration in RG; both
    // go out as digits only.
    emitente.CNPJCPF = SomenteNumeros(TextoDe(e, "CPF"));
    emitente.IE = SomenteNumeros(TextoDe(e, "RG"));
    emitente.xNome = TextoDe(e, "RAZAOSOC");
    emitente.xFant = TextoDe(e, "NOMEFANT");
    mdfm::TenderEmit& ender = emitente.enderEmit;
    // The outer trim removes the joining space when the street type or the street name is blank.
    ender.xLgr = (TextoDe(e, "TIPO_LOGRADOURO") + QLatin1Char(' ') + TextoDe(e, "LOGRADOURO")).trimmed();
    ender.nro = TextoDe(e, "NUMERO");
    ender.xCpl = TextoDe(e, "COMPLEMENTO");
    ender.xBairro = TextoDe(e, "BAIRRO");
    ender.cMun = TextoDe(e, "CODCIDADE").toInt();
    ender.xMun = TextoDe(e, "CIDADE");
    ender.UF = TextoDe(e, "UF");
    // Tested as text before the conversion, since toInt() would turn an empty postal code into 0
    // without complaint. As a number it loses leading zeros: "01310-100" is held as 1310100.
    const QString cep = SomenteNumeros(TextoDe(e, "CEP"));
    if (cep.isEmpty())
        throw ERegistroInvalido(
            QStringLiteral("A empresa não tem CEP: informe o CEP no cadastro da empresa."));
    ender.CEP = cep.toInt();
    ender.fone = SomenteNumeros(TextoDe(e, "TEL"));
    ender.email = TextoDe(e, "EMAIL");
}

// The unloading city and the keys it receives, NF-e or CT-e; counts them into nfe and cte.
void descargaMDFe(mdfm::TMDFe& m, MdfeDados& d, int& nfe, int& cte) {
    const TDBQuery& h = d.Cabecalho();
    // All the keys hang from this one unloading city, so a manifest built here has a single
    // destination.
    mdfm::TinfMunDescargaCollectionItem* descarga = m.infDoc.infMunDescarga.New();
    descarga->cMunDescarga = inteiroMDFe(h, "C_MUN_DESCARREGA");
    descarga->xMunDescarga = TextoDe(h, "desc_mun_descarrega");
    const LinhasDetalhe docs{d.Documentos()};
    // The counters are reset here, so the caller gets the counts of this call whatever the
    // variables held before.
    nfe = 0;
    cte = 0;
    for (int i = 0; i < docs.Count(); ++i) {
        const QString chave = SomenteNumeros(docs(i, "CHAVE_NFE").toString());
        // ChaveDeNFe alone decides the kind: a key it does not accept is filed and counted as
        // CT-e. With two NF-e keys and one other, nfe ends at 2 and cte at 1.
        if (ChaveDeNFe(chave)) {
            descarga->infNFe.New()->chNFe = chave;
            ++nfe;
        } else {
            descarga->infCTe.New()->chCTe = chave;
            ++cte;
        }
    }
}

// The traction vehicle and its driver, both required in their registers, and the trailers.
void veiculosMDFe(mdfm::TMDFe& m, MdfeDados& d) {
    const TDBQuery& h = d.Cabecalho();
    const TDBQuery& veiculos = d.Veiculos();
    const int tracao = inteiroMDFe(h, "CODVEICULO_PRINCIPAL");
    // Looks up the code column itself, because null there means that no such vehicle exists,
    // whereas another column could be null in a registered one.
    if (veiculoMDFe(veiculos, tracao, "CODVEICULO").isNull())
        throw ERegistroInvalido(
            QStringLiteral("Veículo principal %1 não encontrado no cadastro de veículos.").arg(tracao),
            QStringLiteral("CODVEICULO_PRINCIPAL"));
    mdfm::TveicTracao& vt = m.rodo.veicTracao;
    vt.cInt = QString::number(tracao);
    vt.placa = semHifen(veiculoMDFe(veiculos, tracao, "PLACA").toString());
    vt.tara = veiculoMDFe(veiculos, tracao, "TARA").toInt();
    vt.capKG = veiculoMDFe(veiculos, tracao, "CAP_KG").toInt();
    vt.capM3 = veiculoMDFe(veiculos, tracao, "CAP_M3").toInt();
    vt.UF = veiculoMDFe(veiculos, tracao, "UF").toString().trimmed();
    vt.tpRod = rodado(veiculoMDFe(veiculos, tracao, "TP_ROD").toString());
    vt.tpCar = carroceria(veiculoMDFe(veiculos, tracao, "TP_CAR").toString());
    // The driver is checked after the vehicle, so when both are missing the operator is told of
    // the vehicle first.
    const int condutor = inteiroMDFe(h, "CODCONDUTOR");
    const QVariant nome =
        d.Condutores().Lookup(QStringLiteral("CODCONDUTOR"), condutor, QStringLiteral("NOME"));
    if (nome.isNull())
        throw ERegistroInvalido(
            QStringLiteral("Condutor %1 não encontrado no cadastro de condutores.").arg(condutor),
            QStringLiteral("CODCONDUTOR"));
    mdfm::TcondutorCollectionItem* mot = vt.condutor.New();
    mot->xNome = nome.toString().trimmed();
    mot->CPF = SomenteNumeros(
        d.Condutores().Lookup(QStringLiteral("CODCONDUTOR"), condutor, QStringLiteral("CPF")).toString());

    const LinhasDetalhe reboques{d.Reboques()};
    for (int i = 0; i < reboques.Count(); ++i) {
        const int cod = reboques(i, "CODVEICULO_REBOQUE").toInt();
        // The plate comes from the manifest's own trailer row, while tare and capacities come from
        // the vehicle register. A trailer that is not registered raises nothing; its three figures
        // become 0.
        mdfm::TveicReboqueCollectionItem* r = m.rodo.veicReboque.New();
        r->cInt = QString::number(cod);
        // The layout's plate has letters and digits only.
        r->placa = semHifen(reboques(i, "PLACA_REBOQUE").toString());
        r->tara = veiculoMDFe(veiculos, cod, "TARA").toInt();
        r->capKG = veiculoMDFe(veiculos, cod, "CAP_KG").toInt();
        r->capM3 = veiculoMDFe(veiculos, cod, "CAP_M3").toInt();
    }
}

// The payment of the freight, when the manifest names who pays: components and, on term, instalments.
void pagamentoMDFe(mdfm::TMDFe& m, MdfeDados& d) {
    const TDBQuery& h = d.Cabecalho();
    const TField& pagador = h.FieldByName(QStringLiteral("CODCLI_PAGAMENTO"));
    // Leaving before New() keeps the payment group out of the model altogether, instead of adding
    // an empty one.
    if (pagador.IsNull() || pagador.AsInteger() <= 0)
        return;
    mdfm::TinfPagCollectionItem* pag = m.rodo.infANTT.infPag.New();
    pag->CNPJCPF = d.Clientes()
                       .Lookup(QStringLiteral("CODCLI"), int(pagador.AsInteger()), QStringLiteral("CPF"))
                       .toString();
    pag->vContrato = realMDFe(h, "VALOR_CONTRATO_PAGAMENTO");
    // Only the exact text "A VISTA" means cash; anything else, a blank included, is treated as on
    // term and so brings the instalments in below.
    pag->indPag =
        TextoDe(h, "FORMA_PAGAMENTO") == QLatin1String("A VISTA") ? TIndPag::ipVista : TIndPag::ipPrazo;
    pag->infBanc.codBanco = TextoDe(h, "CODIGO_BANCO");
    pag->infBanc.codAgencia = TextoDe(h, "CODIGO_AGENCIA");
    pag->infBanc.PIX = TextoDe(h, "PIX");
    const LinhasDetalhe comps{d.Componentes()};
    for (int i = 0; i < comps.Count(); ++i) {
        mdfm::TCompCollectionItem* c = pag->Comp.New();
        c->tpComp = componente(comps(i, "DESCRICAO").toString());
        c->vComp = comps(i, "VALOR").toDouble();
    }
    // Instalments are read only on term; rows left in the detail of a cash payment are ignored.
    if (pag->indPag == TIndPag::ipPrazo) {
        const LinhasDetalhe parcelas{d.Parcelas()};
        for (int i = 0; i < parcelas.Count(); ++i) {
            mdfm::TInfPrazoCollectionItem* p = pag->infPrazo.New();
            p->nParcela = parcelas(i, "PARCELA").toInt();
            p->dVenc = parcelas(i, "VCTO").toDateTime();
            p->vParcela = parcelas(i, "VALOR").toDouble();
        }
    }
}

} // namespace

void PreencherMDFe(mdfm::TMDFe& m, MdfeDados& d, const AjustesMDFe& a) {
    // Must come before CodigoNumerico, which may store and commit a new code: a manifest refused
    // by this check gets none.
    d.ConferirParaGerar();
    const int cMDF = d.CodigoNumerico();
    const TDBQuery& h = d.Cabecalho();

    identificacaoMDFe(m.Ide, d, a, cMDF);
    emitenteMDFe(m.Emit, d.Empresa());
    int nfe = 0, cte = 0;
    // Fills the unloading city and also returns the two counts that the totals need further down.
    descargaMDFe(m, d, nfe, cte);

    const QString contratante = TextoDe(h, "CNPJ_CONTRATANTE");
    // The contractor entry is created only when there is a number to put in it.
    if (!contratante.isEmpty())
        m.rodo.infANTT.infContratante.New()->CNPJCPF = contratante;

    veiculosMDFe(m, d);
    pagamentoMDFe(m, d);

    // An insurance entry is added to every manifest, with the issuer as the responsible party; a
    // setting absent from the ini file leaves its field empty.
    mdfm::TSegCollectionItem* seg = m.seg.New();
    seg->respSeg = TRspSegMDFe::rsEmitente;
    seg->xSeg = a.Seguradora;
    seg->CNPJ = a.CNPJSeguradora;
    seg->nApol = a.Apolice;
    seg->aver.New()->nAver = QStringLiteral("EMISSAO");

    m.prodPred.tpCarga = TCarga::tcCargaGeral;
    m.prodPred.xProd = TextoDe(h, "PRODUTO_PREDOMINANTE");
    m.prodPred.NCM = TextoDe(h, "NCM");
    m.prodPred.infLocalCarrega.CEP = inteiroMDFe(h, "CEP_CARREGA");
    m.prodPred.infLocalDescarrega.CEP = inteiroMDFe(h, "CEP_DESCARREGA");

    // These come from the keys actually written to the model, not from the header row, so totals
    // and document list agree.
    m.tot.qNFe = nfe;
    m.tot.qCTe = cte;
    m.tot.vCarga = realMDFe(h, "V_CARGA");
    // The unit is fixed to kilograms, so Q_CARGA has to be held in kilograms.
    m.tot.cUnid = TUnidMed::uKG;
    m.tot.qCarga = realMDFe(h, "Q_CARGA");
    m.infAdic.infAdFisco.clear();
}

} // namespace talvex::transport
