// The manifest of the entry screen's current row into the MDF-e model.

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

using namespace RUVeMDFeConversao;
namespace mdfm = RUVeMDFe;

namespace talvex::transport {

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

// The rows of a detail dataset as they stand, without moving its cursor.
struct Linhas {
    const TDataSet& ds;
    int Count() const { return ds.Active() ? ds.RecordCount() : 0; }
    QVariant operator()(int linha, const char* coluna) const {
        return ds.ValueAt(linha, QString::fromLatin1(coluna));
    }
};

QString textoDe(const TDataSet& ds, const char* coluna) {
    const TField* f = ds.FindField(QString::fromLatin1(coluna));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

TTipoRodado rodado(const QString& t) {
    const QStringList& nomes = VeiculoDados::TiposRodado();
    const qsizetype i = nomes.indexOf(t.trimmed());
    return i < 0 ? TTipoRodado::trNaoAplicavel : TTipoRodado(int(i));
}

TTipoCarroceria carroceria(const QString& t) {
    const QStringList& nomes = VeiculoDados::TiposCarroceria();
    const qsizetype i = nomes.indexOf(t.trimmed());
    return i < 0 ? TTipoCarroceria::tcNaoAplicavel : TTipoCarroceria(int(i));
}

TComp componente(const QString& t) {
    static const QStringList nomes{QStringLiteral("Vale Pedágio"), QStringLiteral("Impostos"),
                                   QStringLiteral("Despesas"), QStringLiteral("Frete"),
                                   QStringLiteral("Outros")};
    const qsizetype i = nomes.indexOf(t.trimmed());
    return i < 0 ? TComp::tcValePedagio : TComp(int(i));
}

TRUVeTipoEmissao formaEmissao(int f) {
    switch (f) {
    case 1:
        return TRUVeTipoEmissao::teContingencia;
    case 2:
        return TRUVeTipoEmissao::teFSDA;
    case 3:
        return TRUVeTipoEmissao::teSVCRS;
    case 4:
        return TRUVeTipoEmissao::teSVCSP;
    default:
        return TRUVeTipoEmissao::teNormal;
    }
}

QString semHifen(QString placa) {
    return placa.remove(QLatin1Char('-')).trimmed();
}

// The numeric code: the key's, then the stored one; a manifest with neither gets a new code, committed at
// once so that a send whose answer is lost is retried under the same key.
int codigoNumerico(MdfeDados& d) {
    const TDBQuery& h = d.Cabecalho();
    const QString chave = SomenteNumeros(textoDe(h, "CHAVE_MDFE"));
    const QString cmdf = SomenteNumeros(textoDe(h, "CMDF"));
    if (chave.size() >= 43)
        return chave.mid(35, 8).toInt();
    if (!cmdf.isEmpty())
        return cmdf.toInt();
    const int numero = int(h.FieldByName(QStringLiteral("N_MDFE")).AsInteger());
    const int codigo = RUVeDFeUtil::GerarCodigoDFe(numero);
    const int cod = d.CodMDFe();
    try {
        d.DAO().Atualizar(QStringLiteral("\"CMDF\""),
                          QStringLiteral("%1").arg(codigo, 8, 10, QLatin1Char('0')), cod);
        d.Conexao().Commit();
    } catch (...) {
        d.Conexao().Rollback();
        throw;
    }
    d.AbrirManifesto(cod);
    d.Conexao().Commit();
    return codigo;
}

} // namespace

void PreencherMDFe(mdfm::TMDFe& m, MdfeDados& d, const AjustesMDFe& a) {
    if (d.Editando())
        throw ERegistroInvalido(QStringLiteral("Salve o MDFe antes de gerá-lo."));
    if (d.CodMDFe() <= 0)
        throw ERegistroInvalido(QStringLiteral("Nenhum MDFe selecionado."));
    const int cMDF = codigoNumerico(d);
    const TDBQuery& h = d.Cabecalho();
    const TDataSet& e = d.Empresa();
    const auto inteiro = [&h](const char* c) {
        return int(h.FieldByName(QString::fromLatin1(c)).AsInteger());
    };
    const auto real = [&h](const char* c) { return h.FieldByName(QString::fromLatin1(c)).AsFloat(); };

    mdfm::TIde& ide = m.Ide;
    const int cidadeEmpresa = textoDe(e, "CODCIDADE").toInt();
    ide.cUF = cidadeEmpresa / 100000;
    ide.tpAmb = a.Ambiente == 0 ? TRUVeTipoAmbiente::taProducao : TRUVeTipoAmbiente::taHomologacao;
    // Carriers (CNAE 4930-2) issue as carriers; anyone else carries its own cargo.
    ide.tpEmit = SomenteNumeros(textoDe(e, "CNAE")).left(5) == QLatin1String("49302")
                     ? TTpEmitenteMDFe::teTransportadora
                     : TTpEmitenteMDFe::teTranspCargaPropria;
    ide.modelo = QStringLiteral("58");
    ide.serie = talvex::transport::kSerieMDFe;
    ide.nMDF = inteiro("N_MDFE");
    ide.cMDF = cMDF;
    ide.modal = TModalMDFe::moRodoviario;
    ide.dhEmi = QDateTime::currentDateTime();
    ide.tpEmis = formaEmissao(a.FormaEmissao);
    ide.procEmi = TRUVeProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = QStringLiteral("1.0");
    ide.UFIni = textoDe(h, "desc_uf_carrega");
    ide.UFFim = textoDe(h, "desc_uf_descarregamento");
    const Linhas percurso{d.Percurso()};
    for (int i = 0; i < percurso.Count(); ++i)
        ide.infPercurso.New()->UFPer = percurso(i, "UFPER").toString().trimmed().toUpper();
    mdfm::TinfMunCarregaCollectionItem* carrega = ide.infMunCarrega.New();
    carrega->cMunCarrega = inteiro("C_MUN_CARREGA");
    carrega->xMunCarrega = textoDe(h, "desc_mun_carrega");

    mdfm::Temit& emitente = m.Emit;
    emitente.CNPJCPF = SomenteNumeros(textoDe(e, "CPF"));
    emitente.IE = SomenteNumeros(textoDe(e, "RG"));
    emitente.xNome = textoDe(e, "RAZAOSOC");
    emitente.xFant = textoDe(e, "NOMEFANT");
    mdfm::TenderEmit& ender = emitente.enderEmit;
    ender.xLgr = (textoDe(e, "TIPO_LOGRADOURO") + QLatin1Char(' ') + textoDe(e, "LOGRADOURO")).trimmed();
    ender.nro = textoDe(e, "NUMERO");
    ender.xCpl = textoDe(e, "COMPLEMENTO");
    ender.xBairro = textoDe(e, "BAIRRO");
    ender.cMun = cidadeEmpresa;
    ender.xMun = textoDe(e, "CIDADE");
    ender.UF = textoDe(e, "UF");
    const QString cep = SomenteNumeros(textoDe(e, "CEP"));
    if (cep.isEmpty())
        throw ERegistroInvalido(
            QStringLiteral("A empresa não tem CEP: informe o CEP no cadastro da empresa."));
    ender.CEP = cep.toInt();
    ender.fone = SomenteNumeros(textoDe(e, "TEL"));
    ender.email = textoDe(e, "EMAIL");

    mdfm::TinfMunDescargaCollectionItem* descarga = m.infDoc.infMunDescarga.New();
    descarga->cMunDescarga = inteiro("C_MUN_DESCARREGA");
    descarga->xMunDescarga = textoDe(h, "desc_mun_descarrega");
    const Linhas docs{d.Documentos()};
    int nfe = 0, cte = 0;
    for (int i = 0; i < docs.Count(); ++i) {
        const QString chave = SomenteNumeros(docs(i, "CHAVE_NFE").toString());
        if (ChaveDeNFe(chave)) {
            descarga->infNFe.New()->chNFe = chave;
            ++nfe;
        } else {
            descarga->infCTe.New()->chCTe = chave;
            ++cte;
        }
    }

    const QString contratante = textoDe(h, "CNPJ_CONTRATANTE");
    if (!contratante.isEmpty())
        m.rodo.infANTT.infContratante.New()->CNPJCPF = contratante;

    const TDBQuery& veiculos = d.Veiculos();
    const auto veiculo = [&veiculos](int cod, const char* coluna) {
        return veiculos.Lookup(QStringLiteral("CODVEICULO"), cod, QString::fromLatin1(coluna));
    };
    const int tracao = inteiro("CODVEICULO_PRINCIPAL");
    if (veiculo(tracao, "CODVEICULO").isNull())
        throw ERegistroInvalido(
            QStringLiteral("Veículo principal %1 não encontrado no cadastro de veículos.").arg(tracao),
            QStringLiteral("CODVEICULO_PRINCIPAL"));
    mdfm::TveicTracao& vt = m.rodo.veicTracao;
    vt.cInt = QString::number(tracao);
    vt.placa = semHifen(veiculo(tracao, "PLACA").toString());
    vt.tara = veiculo(tracao, "TARA").toInt();
    vt.capKG = veiculo(tracao, "CAP_KG").toInt();
    vt.capM3 = veiculo(tracao, "CAP_M3").toInt();
    vt.UF = veiculo(tracao, "UF").toString().trimmed();
    vt.tpRod = rodado(veiculo(tracao, "TP_ROD").toString());
    vt.tpCar = carroceria(veiculo(tracao, "TP_CAR").toString());
    const int condutor = inteiro("CODCONDUTOR");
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

    const Linhas reboques{d.Reboques()};
    for (int i = 0; i < reboques.Count(); ++i) {
        const int cod = reboques(i, "CODVEICULO_REBOQUE").toInt();
        mdfm::TveicReboqueCollectionItem* r = m.rodo.veicReboque.New();
        r->cInt = QString::number(cod);
        // The layout's plate has letters and digits only.
        r->placa = semHifen(reboques(i, "PLACA_REBOQUE").toString());
        r->tara = veiculo(cod, "TARA").toInt();
        r->capKG = veiculo(cod, "CAP_KG").toInt();
        r->capM3 = veiculo(cod, "CAP_M3").toInt();
    }

    const TField& pagador = h.FieldByName(QStringLiteral("CODCLI_PAGAMENTO"));
    if (!pagador.IsNull() && pagador.AsInteger() > 0) {
        mdfm::TinfPagCollectionItem* pag = m.rodo.infANTT.infPag.New();
        pag->CNPJCPF = d.Clientes()
                           .Lookup(QStringLiteral("CODCLI"), int(pagador.AsInteger()), QStringLiteral("CPF"))
                           .toString();
        pag->vContrato = real("VALOR_CONTRATO_PAGAMENTO");
        pag->indPag =
            textoDe(h, "FORMA_PAGAMENTO") == QLatin1String("A VISTA") ? TIndPag::ipVista : TIndPag::ipPrazo;
        pag->infBanc.codBanco = textoDe(h, "CODIGO_BANCO");
        pag->infBanc.codAgencia = textoDe(h, "CODIGO_AGENCIA");
        pag->infBanc.PIX = textoDe(h, "PIX");
        const Linhas comps{d.Componentes()};
        for (int i = 0; i < comps.Count(); ++i) {
            mdfm::TCompCollectionItem* c = pag->Comp.New();
            c->tpComp = componente(comps(i, "DESCRICAO").toString());
            c->vComp = comps(i, "VALOR").toDouble();
        }
        if (pag->indPag == TIndPag::ipPrazo) {
            const Linhas parcelas{d.Parcelas()};
            for (int i = 0; i < parcelas.Count(); ++i) {
                mdfm::TInfPrazoCollectionItem* p = pag->infPrazo.New();
                p->nParcela = parcelas(i, "PARCELA").toInt();
                p->dVenc = parcelas(i, "VCTO").toDateTime();
                p->vParcela = parcelas(i, "VALOR").toDouble();
            }
        }
    }

    mdfm::TSegCollectionItem* seg = m.seg.New();
    seg->respSeg = TRspSegMDFe::rsEmitente;
    seg->xSeg = a.Seguradora;
    seg->CNPJ = a.CNPJSeguradora;
    seg->nApol = a.Apolice;
    seg->aver.New()->nAver = QStringLiteral("EMISSAO");

    m.prodPred.tpCarga = TCarga::tcCargaGeral;
    m.prodPred.xProd = textoDe(h, "PRODUTO_PREDOMINANTE");
    m.prodPred.NCM = textoDe(h, "NCM");
    m.prodPred.infLocalCarrega.CEP = inteiro("CEP_CARREGA");
    m.prodPred.infLocalDescarrega.CEP = inteiro("CEP_DESCARREGA");

    m.tot.qNFe = nfe;
    m.tot.qCTe = cte;
    m.tot.vCarga = real("V_CARGA");
    m.tot.cUnid = TUnidMed::uKG;
    m.tot.qCarga = real("Q_CARGA");
    m.infAdic.infAdFisco.clear();
}

} // namespace talvex::transport
