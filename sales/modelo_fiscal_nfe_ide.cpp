// Identification group of the sale's NF-e / NFC-e: number, model, code, dates, emission settings and the
// referenced documents.

#include "sales/modelo_fiscal_nfe.h"

#include "data/utils.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/configuracoes_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscaltables/dao_fiscal.h"
#include "fiscaltables/dao_ncm.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "sales/dao_saidas.h"
#include "sales/modelo_fiscal_nfe_campos.h"
#include "sales/sales_exceptions.h"

#include <QRegularExpression>

using namespace RUVeNFeConversao;
namespace nfv = talvex::sales::nfe_venda;
using talvex::sales::ECampoInvalido;

namespace {

// The sale screen's indicator texts start with their code ("9 - Operação não presencial, outros").
int codigoDoIndicador(const QString& valor, const QString& descricao, const QString& coluna) {
    // Only the first character counts: "9 - Operação" gives '9' - '0' = 9, so the result is
    // between 0 and 9. The empty test must come first, because at(0) needs a character, and
    // comparing with '0' and '9' keeps out digits of other scripts, for which the subtraction
    // would be wrong.
    const QString t = valor.trimmed();
    if (t.isEmpty() || t.at(0) < u'0' || t.at(0) > u'9')
        throw ECampoInvalido(
            QStringLiteral("%1 (%2) inválido: \"%3\". Escolha uma das opções da lista na venda.")
                .arg(descricao, coluna, valor));
    return t.at(0).unicode() - u'0';
}

// Codes without a case, 6, 7 and 8 among those codigoDoIndicador can return, keep the value the
// document already had.
TDFePresencaComprador presencaDoCodigo(int codigo, TDFePresencaComprador atual) {
    switch (codigo) {
    case 0:
        return TDFePresencaComprador::pcNao;
    case 1:
        return TDFePresencaComprador::pcPresencial;
    case 2:
        return TDFePresencaComprador::pcInternet;
    case 3:
        return TDFePresencaComprador::pcTeleatendimento;
    case 4:
        return TDFePresencaComprador::pcEntregaDomicilio;
    case 5:
        return TDFePresencaComprador::pcPresencialForaEstabelecimento;
    case 9:
        return TDFePresencaComprador::pcOutros;
    default:
        return atual;
    }
}

// Same rule as for the presence indicator: from 3 upwards the current value stays.
TindIntermed intermediadorDoCodigo(int codigo, TindIntermed atual) {
    switch (codigo) {
    case 0:
        return TindIntermed::iiSemOperacao;
    case 1:
        return TindIntermed::iiOperacaoSemIntermediador;
    case 2:
        return TindIntermed::iiOperacaoComIntermediador;
    default:
        return atual;
    }
}

} // namespace

// Looks for the code in three places, in this order: the access key already stored, the code
// already stored, and a new one. Only the last uses numero and writes to the sale, so a document
// that already has a key or a code keeps it.
int TModeloFiscalNFe::codigoNumerico(const QString& colunaCodigo, const QString& colunaChave, int numero) {
    const TDataSet& venda = *m_d.ZQSaidas;
    const QString guardado = nfv::texto(venda, colunaCodigo).trimmed();
    const QString chave = utils->RemoveChar(nfv::texto(venda, colunaChave), QString());
    // The key is tried before the stored code, so cNF agrees with an existing key even if the code
    // column says something else.
    if (!chave.isEmpty()) {
        // The code the key was made with: digits 36 to 43 of the 44.
        if (chave.size() != 44)
            throw ECampoInvalido(
                QStringLiteral("Chave de acesso (%1) inválida: \"%2\". A chave tem 44 dígitos.")
                    .arg(colunaChave, nfv::texto(venda, colunaChave)));
        // mid counts from zero, so position 35 is the 36th digit. The int drops leading zeros:
        // "00001234" is returned as 1234.
        return chave.mid(35, 8).toInt();
    }
    if (!guardado.isEmpty()) {
        bool ok = false;
        const int codigo = guardado.toInt(&ok);
        // 99999999 is the largest number of 8 digits; one more would not fit the space the key has
        // for it.
        if (!ok || codigo < 0 || codigo >= 100000000)
            throw ECampoInvalido(
                QStringLiteral("Código numérico da nota (%1) inválido: \"%2\".").arg(colunaCodigo, guardado));
        return codigo;
    }
    // The code keeps the access key from being guessed: the system's random source, kept in the sale so
    // that a second attempt of the same document makes the same key.
    const int codigo = RUVeDFeUtil::GerarCodigoDFe(numero, 8);
    // Kept with its 8 digits, as the key carries it (a code below 10000000 keeps its leading zeros).
    saidaDAO->Atualizar(colunaCodigo, QStringLiteral("%1").arg(codigo, 8, 10, QLatin1Char('0')),
                        nfv::texto(venda, QStringLiteral("CODVENDA")));
    return codigo;
}

// Starts the document, and its steps depend on each other: texts of the previous sale are cleared
// first, the CFOP row is loaded before its description is read, and cUF is set before the dates
// are converted. Texts that match no option leave the field as the document had it.
void TModeloFiscalNFe::PreencherIDE(TNFe& aNFe) {
    const TDataSet& venda = *m_d.ZQSaidas;
    TIde& ide = aNFe.Ide;

    // PreencherInf turns these members into sentences and appends to seq_item_geral with +=, so
    // text left from the previous sale would end up in this one. They must be cleared before
    // anything of the new document is collected.
    seq_item_312.clear();
    seq_item_313.clear();
    seq_item_412.clear();
    seq_item_geral.clear();
    seq_item_consumo.clear();
    seq_item_insumo.clear();
    n_pedido.clear();
    retorno.clear();

    cfopDAO->Consultar(nfv::inteiro(venda, QStringLiteral("CODCFOP")), QString());

    // Number, code and key go together by model: N_CFE, CNFC and CHAVE_CFE for 65; NF, CNF and
    // CHAVE for 55. Mixing them would take the code from the other document's key.
    if (nfce()) {
        const int numero = nfv::inteiro(venda, QStringLiteral("N_CFE"));
        aNFe.infNFe.ID = QString::number(numero);
        ide.nNF = numero;
        ide.modelo = 65;
        ide.tpImp = talvex::dfe::TRUVeTipoImpressao::tiNFCe;
        ide.indFinal = TDFeConsumidorFinal::cfConsumidorFinal;
        ide.cNF = codigoNumerico(QStringLiteral("CNFC"), QStringLiteral("CHAVE_CFE"), numero);
    } else {
        const int numero = nfv::inteiro(venda, QStringLiteral("NF"));
        aNFe.infNFe.ID = QString::number(numero);
        ide.nNF = numero;
        ide.modelo = 55;
        // Only the exact text "Não" gives cfNao; an empty column counts as final consumer.
        ide.indFinal = nfv::texto(venda, QStringLiteral("IND_FINAL")) == QStringLiteral("Não")
                           ? TDFeConsumidorFinal::cfNao
                           : TDFeConsumidorFinal::cfConsumidorFinal;
        ide.cNF = codigoNumerico(QStringLiteral("CNF"), QStringLiteral("CHAVE"), numero);
    }

    const QString natureza = nfv::texto(*m_d.ZQCFOP, QStringLiteral("DESCRICAO"));
    // A CFOP without a description still needs a text for the nature of the operation.
    ide.natOp = natureza.isEmpty() ? QStringLiteral("VENDAS") : natureza;
    ide.serie = 1;

    ide.dEmi = nfv::dataHora(venda, QStringLiteral("DATANF"));
    ide.dSaiEnt = nfv::dataHora(venda, QStringLiteral("DATA"));
    // Applies to the NFC-e only. The clock is read once and copied, so issue and exit cannot
    // differ by the time between two readings.
    if (nfce() && FUsarDataAtual) {
        ide.dEmi = QDateTime::currentDateTime();
        ide.dSaiEnt = ide.dEmi;
    }

    // Must come before the dereference below; from there on conf is used without further tests.
    if (!Configuracoes)
        throw ERUVeException(QStringLiteral("Configurações do componente NF-e não informadas."));
    const TConfiguracoesNFe& conf = *Configuracoes;
    ide.tpEmis = conf.Geral().FormaEmissao;
    ide.tpAmb = conf.WebServices().Ambiente;

    const QString entradaSaida = nfv::texto(venda, QStringLiteral("ENTRADA_SAIDA"));
    if (entradaSaida == QStringLiteral("Entrada"))
        ide.tpNF = TTipoNFe::tnEntrada;
    else if (entradaSaida == QStringLiteral("Saída"))
        ide.tpNF = TTipoNFe::tnSaida;

    ide.verProc = QStringLiteral("1.0.0.0");
    // Set before the date conversion, which derives the issuer's state from it.
    ide.cUF = codigoUFEmpresa();
    ide.cMunFG = nfv::inteiro(*m_d.ZQEmpresa, QStringLiteral("CODCIDADE"));
    // The sale's instants are the machine's; the document writes them at the issuer state's offset, the same
    // instants whatever zone this machine runs in.
    const QString ufEmitente = RUVeDFeConversao::CodigoParaUF(ide.cUF);
    // Both dates go through the same conversion with the same state and zone settings, so two
    // equal instants stay equal.
    ide.dEmi = RUVeDFeUtil::InstanteDoEmitente(ide.dEmi, ufEmitente, conf.WebServices().TimeZoneConf);
    ide.dSaiEnt = RUVeDFeUtil::InstanteDoEmitente(ide.dSaiEnt, ufEmitente, conf.WebServices().TimeZoneConf);

    const QString numCfop = nfv::texto(venda, QStringLiteral("NUMCFOP")).trimmed();
    // Matches the ending, so both "5929" and "6929" make an NF-e cite its coupons. An NFC-e never
    // does, whatever its CFOP.
    if (!nfce() && numCfop.endsWith(QStringLiteral("929")))
        referenciarCupons(aNFe);

    // The first digit of the CFOP gives the destination: "5102" is internal, "6102" interstate,
    // "7102" abroad. The null character stands in for an empty CFOP, since at(0) needs at least
    // one character, and falls into the default.
    switch (numCfop.isEmpty() ? u'\0' : numCfop.at(0).unicode()) {
    case u'5':
    case u'1':
        ide.idDest = TDFeDestinoOperacao::doInterna;
        break;
    case u'6':
    case u'2':
        ide.idDest = TDFeDestinoOperacao::doInterestadual;
        break;
    default:
        ide.idDest = TDFeDestinoOperacao::doExterior;
        break;
    }

    const QString finalidade = nfv::texto(venda, QStringLiteral("FINALIDADE_NFE"));
    // The texts are compared exactly, accents included; anything else leaves finNFe unchanged.
    if (finalidade == QStringLiteral("Normal"))
        ide.finNFe = TDFeFinalidadeNFe::fnNormal;
    else if (finalidade == QStringLiteral("Ajuste"))
        ide.finNFe = TDFeFinalidadeNFe::fnAjuste;
    else if (finalidade == QStringLiteral("Complementar"))
        ide.finNFe = TDFeFinalidadeNFe::fnComplementar;
    else if (finalidade == QStringLiteral("Devolução"))
        ide.finNFe = TDFeFinalidadeNFe::fnDevolucao;

    refChaveNFeDAO->ConsultarPorID(nfv::inteiro(venda, QStringLiteral("CODVENDA")));
    TDBQuery& refs = *m_d.ZQRefChaveNFe;
    // One reference per row, added after any coupons, so these keys follow them in NFref.
    for (refs.First(); !refs.Eof(); refs.Next())
        ide.NFref.New()->refNFe = refs.FieldByName(QStringLiteral("REF_CHAVE")).AsString();

    const QString presenca = nfv::texto(venda, QStringLiteral("IND_PRES"));
    // The current value is passed along as the fallback for codes without a case; an empty column
    // skips the conversion, which would throw on it.
    if (!presenca.isEmpty())
        ide.indPres = presencaDoCodigo(
            codigoDoIndicador(presenca, QStringLiteral("Indicador de presença"), QStringLiteral("IND_PRES")),
            ide.indPres);
    const QString intermediador = nfv::texto(venda, QStringLiteral("IND_INTERMED"));
    if (!intermediador.isEmpty())
        ide.indIntermed = intermediadorDoCodigo(
            codigoDoIndicador(intermediador, QStringLiteral("Indicador de intermediador"),
                              QStringLiteral("IND_INTERMED")),
            ide.indIntermed);
}

// The coupons an invoice of consumer coupons covers: those of the grouped sales, then the sale's own.
void TModeloFiscalNFe::referenciarCupons(TNFe& aNFe) {
    // Called by PreencherIDE for an NF-e whose CFOP ends in 929. It appends to NFref and clears
    // nothing, so a second call on the same document would repeat the references.
    const TDataSet& venda = *m_d.ZQSaidas;
    // Model and ECF number are the same for each coupon; only nCOO changes, and it receives the
    // N_CFE of the sale.
    const auto referenciar = [&aNFe](const QString& nCOO) {
        TNFrefCollectionItem* r = aNFe.Ide.NFref.New();
        r->RefECF.modelo = TDFeECFModRef::ECFModRef2D;
        r->RefECF.nECF = QStringLiteral("001");
        r->RefECF.nCOO = nCOO;
    };
    const QString grupo = nfv::texto(venda, QStringLiteral("COD_SAIDA_NF_GRUPO")).trimmed();
    if (!grupo.isEmpty()) {
        // Merged sales keep their numbers separated by commas, typed lists by ";".
        static const QRegularExpression separador(QStringLiteral("[;,]"));
        // "12;15, ,18" gives 12, 15 and 18: the blank piece is skipped. A piece that is not a
        // number stops the whole document, even after earlier coupons were added.
        for (const QString& parte : grupo.split(separador)) {
            const QString numero = parte.trimmed();
            if (numero.isEmpty())
                continue;
            bool ok = false;
            const int codVenda = numero.toInt(&ok);
            if (!ok)
                throw ECampoInvalido(
                    QStringLiteral("Saídas agrupadas (COD_SAIDA_NF_GRUPO) inválidas: \"%1\" não é um número "
                                   "de saída em \"%2\".")
                        .arg(numero, grupo));
            // The result is read through ZQUpdate, which the next turn queries again, so the
            // number is taken at once. A grouped sale without a row adds no reference.
            saidaDAO->ConsultarCFE(codVenda);
            const TDataSet& cfe = *m_d.ZQUpdate;
            if (nfv::temLinha(cfe))
                referenciar(cfe.FieldByName(QStringLiteral("N_CFE")).AsString());
        }
    }
    if (!nfv::nulo(venda, QStringLiteral("N_CFE")))
        referenciar(nfv::texto(venda, QStringLiteral("N_CFE")));
}

// The state code of the tax authority: that of the company's city, which also starts its IBGE code.
int TModeloFiscalNFe::codigoUFEmpresa() const {
    // The city table is asked first; the division is the way out when it has no usable code. For
    // city 3550308, 3550308 / 100000 = 35.
    const int cidade = nfv::inteiro(*m_d.ZQEmpresa, QStringLiteral("CODCIDADE"));
    const QVariant uf = m_d.ZConnectionDB->ExecSQLScalar(
        QStringLiteral(R"(select "CODUF" from "CADCIDADE" where "CODCIDADE" = :cidade)"),
        {{QStringLiteral("cidade"), cidade}});
    // A null or a zero in CODUF counts as not registered.
    if (!uf.isNull() && uf.toInt() > 0)
        return uf.toInt();
    return cidade / 100000;
}
