/*
 * Turns the documents of a supplier's NF-e XML into purchases, each in its own transaction on the
 * connection taken in the constructor. Importar loads the bytes into the TRUVeNFe component, then
 * for each position runs Conferir, CadastraFornecedor and CadastraEntrada, which writes the
 * purchase row, the items and the instalments in that order. The writing methods do not open or
 * commit a transaction themselves, so a caller using them directly has to do both. Documents are
 * passed around as positions in the component's list, so that list must not be reloaded between
 * the steps. Questions to the operator come up in the item loop, while the transaction is open.
 */
#include "commerce/purchases/importa_nfe_xml.h"

#include "commerce/purchases/compra_calculos.h"
#include "commerce/purchases/compra_dados.h"
#include "data/conexao_paralela.h"
#include "data/opcoes_empresa.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/lista_util.h"
#include "fiscal/dfe/xml_writer.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_proc.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/text_utils.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/net/ssl.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace talvex::commerce {

namespace {

using talvex::text::onlyDigits;

double num(const Currency& c) {
    return c.toDouble();
}
// Rounds to four decimals, halves away from zero: 12.34567 becomes 123456.7, then 123457, then
// 12.3457.
double quatro(double v) {
    return std::round(v * 1e4) / 1e4;
}

// Keeps the first 40 characters; shorter text comes back unchanged.
QString ate40(const QString& s) {
    return s.left(40);
}

// The holder's CNPJ or CPF of the signing certificate: the certificate's own field, else the digits of its
// common name (certificates whose name is the formatted number).
QString documentoDoAssinante(const QString& x509Base64, const QString& subject) {
    const QString doc = talvex::dfe::documentoDoCertificado(x509Base64);
    // The certificate's own field is returned as it comes; the check-digit test below applies to
    // the common name.
    if (!doc.isEmpty())
        return doc;
    // CN has to start the subject or follow a comma or slash, so an attribute merely ending in
    // those letters is not taken. The value stops at the next comma or slash, except for a slash
    // followed by four digits, a hyphen and two digits, which belongs to a formatted CNPJ:
    // "/O=X/CN=12.345.678/0001-95/C=BR" captures "12.345.678/0001-95".
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("(?:^|[,/]\\s*)CN\\s*=\\s*([^,/]*(?:/[0-9]{4}-[0-9]{2})?)"))
            .match(subject);
    // Without a common name the result is empty, which Conferir treats as a signer that does not
    // match.
    if (!m.hasMatch())
        return QString();
    QString cn = m.captured(1);
    // Names of the form "EMPRESA 2000 LTDA:12345678000195" keep what follows the last colon, so
    // digits in the name itself do not mix with the document. Without a colon the whole name is
    // used.
    const int doisPontos = cn.lastIndexOf(QLatin1Char(':'));
    if (doisPontos >= 0)
        cn = cn.mid(doisPontos + 1);
    const QString d = onlyDigits(cn);
    // Groups as (CNPJ valid or CPF valid) ? d : empty, so digits that pass neither check give an
    // empty result.
    return talvex::text::cnpjDigitsOk(d) || talvex::text::cpfDigitsOk(d) ? d : QString();
}

// Conferir returns this text, gravarCompraDaNota throws it and Importar compares the caught
// message with it to show it without the general prefix. All three have to go on using this one
// function.
QString jaExiste() {
    return QStringLiteral("NFe já existe na base de dados!");
}

// Recognises the duplicate by the constraint's name inside the error text. If the constraint is
// renamed in the database, this has to change with it, or a duplicate is reported as a general
// error.
bool violouChave(const std::exception& e) {
    return QString::fromUtf8(e.what()).contains(QLatin1String("UQ_COMPRAS_CHAVE"));
}

} // namespace

// The component is held by reference and must outlive this object. The company's document and
// price option are read once here, so later changes to them are not seen by an existing importer.
TImportaNFeXML::TImportaNFeXML(const TDBConnection& base, TRUVeNFe& nfe, ParametrosImportacaoNFe parametros)
    : m_conexao(talvex::data::ConexaoParalela(base, QStringLiteral("importa-nfe-"))), m_nfe(nfe),
      m_p(std::move(parametros)) {
    if (!m_conexao->Connected())
        m_conexao->Connect();
    const talvex::data::OpcoesDaEmpresa opcoes =
        talvex::data::OpcoesDaEmpresa::Ler(*m_conexao, m_p.CodEmpresa);
    // Not used until gravarItensDaNota hands it to the purchase's effects.
    m_opcaoPreco = opcoes.Texto(QStringLiteral("OPCAO_PRECO_VENDA_ENTRADA"));
    // The second branch offers the row with the lowest CODEMP, so a CodEmpresa without a row of
    // its own still yields a document number.
    const QVariant cpf = m_conexao->ExecSQLScalar(
        QStringLiteral(R"(select "CPF" from "CADEMP" where "CODEMP" = :c union all )"
                       R"((select "CPF" from "CADEMP" order by "CODEMP" limit 1) limit 1)"),
        {{QStringLiteral("c"), m_p.CodEmpresa}});
    // Kept as bare digits because Conferir compares it with bare digits. If the register holds no
    // number this stays empty, and no document can then pass Conferir's recipient check.
    m_cnpjEmpresa = onlyDigits(cpf.toString());
    // Ends any transaction the reads above left open; nothing has been written yet.
    m_conexao->Rollback();
    // gravarItensDaNota calls CustoMedio without testing it, and calling an empty std::function
    // throws, so a default is set here.
    if (!m_p.CustoMedio)
        m_p.CustoMedio = CalculaCustoMedio;
}

// Undoes work left uncommitted, for instance when a caller used CadastraFornecedor or
// CadastraEntrada directly and left before committing.
TImportaNFeXML::~TImportaNFeXML() {
    if (m_conexao->InTransaction())
        m_conexao->Rollback();
}

// The position is not checked here: callers pass 0 to Count() - 1, as the loop in Importar does.
// The reference belongs to the component's list and must not be kept across a new load.
NotaFiscal& TImportaNFeXML::nota(int itemsNFe) const {
    return *m_nfe.NotasFiscais().Items(itemsNFe);
}

// Does nothing without a hook. An exception thrown by the hook travels like one from the write it
// announces, so during Importar it rolls the document back.
void TImportaNFeXML::passo(const char* nome) const {
    if (m_p.OnPasso)
        m_p.OnPasso(QString::fromLatin1(nome));
}

// Looks for the access key in the table of the chosen origin. The key is compared as given, with
// no punctuation or spaces removed, so it must be in the form the tables store.
bool TImportaNFeXML::ExisteEntrada(const QString& AChaveNFe, TOrigemImportacao AOrigemImportacao) {
    QString sql;
    switch (AOrigemImportacao) {
    case TOrigemImportacao::orEntrada:
        sql = QStringLiteral(R"(select 1 from "COMPRAS" where "CHAVE" = :chave limit 1)");
        break;
    case TOrigemImportacao::orCTE:
        sql = QStringLiteral(R"(select 1 from "CTE_NFE" where "CHAVE_NFE" = :chave limit 1)");
        break;
    case TOrigemImportacao::orMDFE:
        sql = QStringLiteral(R"(select 1 from "MDFE_NFE" where "CHAVE_NFE" = :chave limit 1)");
        break;
    }
    // The queries select the constant 1, so a null scalar can only mean that no row was found.
    return !m_conexao->ExecSQLScalar(sql, {{QStringLiteral("chave"), AChaveNFe}}).isNull();
}

// The checks run in sequence and the first that fails supplies the refusal. The lookup of earlier
// imports comes last, so the database is queried only for a document that passed everything else.
QString TImportaNFeXML::Conferir(int itemsNFe) {
    NotaFiscal& n = nota(itemsNFe);
    const TNFe& d = n.NFe();
    // The signature over the element the reader took, and no other.
    if (!n.VerificarAssinatura())
        return QStringLiteral("Assinatura da NFe inválida!") + QLatin1Char('\n') + n.ErroValidacao();
    TDFeSSL& ssl = m_nfe.SSL();
    const QString emitente = onlyDigits(d.Emit.CNPJCPF);
    const QString assinante = documentoDoAssinante(d.signature().X509Certificate, ssl.AssinanteSubject());
    // For a 14-digit CNPJ the first eight digits have to agree, so one establishment's certificate
    // may sign for another of the same company: 12345678000195 signs for 12345678000276. Other
    // issuers need the whole number equal, and the test for empty stops two missing numbers from
    // counting as a match.
    const bool mesmoTitular = emitente.size() == 14
                                  ? assinante.size() == 14 && assinante.left(8) == emitente.left(8)
                                  : !emitente.isEmpty() && assinante == emitente;
    if (!mesmoTitular)
        return QStringLiteral("NFe não assinada pelo emitente! Certificado: ") + ssl.AssinanteSubject();
    // The chain is judged only when an authorities file is configured; without one the import goes
    // on and the gap is recorded in Avisos below.
    if (!ssl.ArquivoCA.isEmpty() && !ssl.AssinanteConfiavel())
        return QStringLiteral("Assinante da NFe fora da cadeia confiável: ") + ssl.AssinanteSubject();
    // Avisos is not emptied here or in Importar, so it gathers notices across documents and calls,
    // including those of documents a later check refuses.
    if (ssl.ArquivoCA.isEmpty())
        Avisos << QStringLiteral("Cadeia do certificado do emitente não verificada: ") +
                      ssl.AssinanteSubject();

    // The protocol must be this document's own.
    const TProcNFe& prot = d.procNFe();
    // The protocol is tied to the document by access key and by digest: the key alone would let
    // through a protocol given for other contents under the same key. An empty nProt means there
    // is no protocol to compare.
    if (prot.nProt.isEmpty() || prot.chNFe != n.NumID() || prot.digVal != d.signature().DigestValue)
        return QStringLiteral("Protocolo de autorização não pertence a esta NFe!");
    // In the NF-e standard 100 is authorised use and 150 is authorised use granted after the
    // deadline; any other status is refused.
    if (prot.cStat != 100 && prot.cStat != 150)
        return QStringLiteral("NFe deve estar Autorizada!");
    // The protocol and the document each state an environment, and both have to equal the
    // company's.
    if (prot.tpAmb != m_p.Ambiente || d.Ide.tpAmb != m_p.Ambiente)
        return QStringLiteral("Ambiente da NFe difere do ambiente da empresa!");

    // Tested apart from the recipient, because a document the company issued to itself would pass
    // the recipient check below.
    if (emitente == m_cnpjEmpresa)
        return QStringLiteral("Não é permitido a importação do XML\nquando CNPJ do Emitente igual ao CNPJ da "
                              "Empresa!");
    // The whole number is compared here, unlike the signer's first eight digits, so a document
    // addressed to another establishment is refused. The separate test for empty matters when the
    // company's own number is empty too, since the two would otherwise be equal.
    const QString destinatario = onlyDigits(d.Dest.CNPJCPF);
    if (destinatario.isEmpty() || destinatario != m_cnpjEmpresa)
        return QStringLiteral("NFe não destinada a esta empresa!") + QLatin1Char('\n') + d.Dest.CNPJCPF;
    // This early lookup refuses before anything is written. An import of the same key by another
    // session after this point is caught by the unique constraint in gravarCompraDaNota.
    if (ExisteEntrada(prot.chNFe, TOrigemImportacao::orEntrada))
        return jaExiste();
    return QString();
}

// Returns the code of the supplier with the issuer's CNPJ or CPF, inserting one if there is none.
// The insert belongs to the caller's transaction, so the code of a new supplier is good only if
// that commits.
int TImportaNFeXML::CadastraFornecedor(int itemsNFe) {
    const TNFe& d = nota(itemsNFe).NFe();
    const QString doc = onlyDigits(d.Emit.CNPJCPF);
    // translate removes dots, slashes and hyphens from the stored number, so "12.345.678/0001-95"
    // is found by its digits. Among duplicates the lowest code wins, and a supplier found this way
    // is not updated from the document.
    const QVariant achado = m_conexao->ExecSQLScalar(
        QStringLiteral(R"(select "CODFORN" from "CADFORN" where translate("CPF", './-', '') = :doc )"
                       R"(order by "CODFORN" limit 1)"),
        {{QStringLiteral("doc"), doc}});
    if (!achado.isNull())
        return achado.toInt();
    passo("fornecedor");
    // The supplier register's own numbering, so two workstations never take the same code; a code some other
    // program registered without it is passed over. Drawing is all a user's rights allow on the sequence
    // (no setval), and the schema's upkeep already moves it past the codes it finds.
    int cod = 0;
    do {
        cod = int(m_conexao->NextSequenceValue(QStringLiteral("cadforn_sequence")));
    } while (!m_conexao
                  ->ExecSQLScalar(QStringLiteral(R"(select 1 from "CADFORN" where "CODFORN" = :cod)"),
                                  {{QStringLiteral("cod"), cod}})
                  .isNull());
    const auto& e = d.Emit;
    // CEP arrives as a number, without its leading zeros, so it is padded to eight digits before
    // the hyphen goes in: 1310100 becomes "01310100" and is stored as "01310-100".
    const QString cep = QStringLiteral("%1").arg(e.EnderEmit.CEP, 8, 10, QLatin1Char('0'));
    // TIPO_DOC goes by length, 11 digits for CPF and anything else for CNPJ, and a blank IE marks
    // the supplier as NAO_CONTRIBUINTE_ICMS.
    m_conexao->ExecSQL(
        QStringLiteral(
            R"(insert into "CADFORN" ("CODFORN", "RAZAOSOC", "NOMEFANT", "CPF", "RUA", "BAIRRO", "CEP", "RG", )"
            R"("TEL", "OPERADOR", "DATA_OPERADOR", "TIPO_DOC", "DATA_CAD", "INATIVO", "BLOQUEADO", "NUMERO", )"
            R"("COMPLEMENTO", "CODCIDADE", "NAO_CONTRIBUINTE_ICMS") values (:cod, :razao, :fant, :doc, :rua, )"
            R"(:bairro, :cep, :ie, :fone, :op, CURRENT_TIMESTAMP, :tipo, CURRENT_DATE, false, false, :nro, :cpl, )"
            R"(:cidade, :naocontrib))"),
        {{QStringLiteral("cod"), cod},
         {QStringLiteral("razao"), ate40(e.xNome)},
         {QStringLiteral("fant"), ate40(e.xFant)},
         {QStringLiteral("doc"), doc},
         {QStringLiteral("rua"), ate40(e.EnderEmit.xLgr)},
         {QStringLiteral("bairro"), ate40(e.EnderEmit.xBairro)},
         {QStringLiteral("cep"), cep.left(5) + QLatin1Char('-') + cep.mid(5)},
         {QStringLiteral("ie"), e.IE},
         {QStringLiteral("fone"), e.EnderEmit.fone},
         {QStringLiteral("op"), m_p.Usuario},
         {QStringLiteral("tipo"), doc.size() == 11 ? QStringLiteral("CPF") : QStringLiteral("CNPJ")},
         {QStringLiteral("nro"), e.EnderEmit.nro},
         {QStringLiteral("cpl"), e.EnderEmit.xCpl},
         {QStringLiteral("cidade"), e.EnderEmit.cMun},
         {QStringLiteral("naocontrib"), e.IE.trimmed().isEmpty()}});
    return cod;
}

// The register's product for one item: matched by barcode or description, created, linked through the
// supplier's code or chosen; 0 when the operator declined them all.
int TImportaNFeXML::produtoDoItem(int itemsNFe, int det, int codForn) {
    const TNFe& d = nota(itemsNFe).NFe();
    const TProd& p = d.Det[det]->Prod;
    // Letters are dropped, so the NF-e text "SEM GTIN" ends up empty and the item is looked up by
    // description.
    const QString barra = onlyDigits(p.cEAN).trimmed();
    const QString doc = onlyDigits(d.Emit.CNPJCPF);
    // An item with a barcode is searched by barcode alone, with no second try by description.
    // Inactive products are found as well, and the lowest CODPROD wins among duplicates.
    QVariant cod = barra.isEmpty()
                       ? m_conexao->ExecSQLScalar(
                             QStringLiteral(R"(select "CODPROD" from "CADPROD" where trim("DESCRICAO") = :d )"
                                            R"(order by "CODPROD" limit 1)"),
                             {{QStringLiteral("d"), p.xProd.trimmed()}})
                       : m_conexao->ExecSQLScalar(
                             QStringLiteral(R"(select "CODPROD" from "CADPROD" where "COD_BARRA" = :b )"
                                            R"(order by "CODPROD" limit 1)"),
                             {{QStringLiteral("b"), barra}});
    if (cod.isNull()) {
        if (MessageDlg(QStringLiteral("Produto ") + p.xProd +
                           QStringLiteral(" não cadastrado. Deseja INCLUIR no cadastro?"),
                       mtConfirmation, {mbYes, mbNo}) == mrYes) {
            // A barcode can be unknown while its description is already in use by an active
            // product. The supplier's code is then appended to tell the two apart: "PARAFUSO" with
            // code A12 is registered as "PARAFUSO - A12".
            const bool repetida =
                !m_conexao
                     ->ExecSQLScalar(QStringLiteral(R"(select 1 from "CADPROD" where )"
                                                    R"(trim("DESCRICAO") = :d and )"
                                                    R"(coalesce("PROD_INATIVO", false) = false)"),
                                     {{QStringLiteral("d"), p.xProd.trimmed()}})
                     .isNull();
            passo("produto");
            // Stock starts at 0 because the purchased quantity is applied later, with the effects
            // at the end of gravarItensDaNota. Setting it here too would count it twice. A missing
            // barcode is stored as null, not as empty text.
            cod = m_conexao->ExecSQLScalar(
                QStringLiteral(
                    R"(insert into "CADPROD" ("DESCRICAO", "VALOR", "UNIDADE", "COD_BARRA", "ESTOQUE", )"
                    R"("HIST_ESTOQUE", "RETEM_ISS", "CONTROLA_ESTOQUE", "OPERADOR", "DATA_OPERADOR", "NCM", )"
                    R"("PROD_INATIVO", "DATA_ULTIMA_COMPRA") values (:d, :v, :u, :b, 0, '.', false, true, )"
                    R"(:op, CURRENT_TIMESTAMP, :ncm, false, CURRENT_DATE) returning "CODPROD")"),
                {{QStringLiteral("d"), repetida ? p.xProd + QStringLiteral(" - ") + p.cProd : p.xProd},
                 {QStringLiteral("v"), quatro(p.vUnCom)},
                 {QStringLiteral("u"), p.uCom.left(2)},
                 {QStringLiteral("b"), barra.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : barra},
                 {QStringLiteral("op"), m_p.Usuario},
                 {QStringLiteral("ncm"), p.NCM}});
            // Returns before the update at the end, since the new row already carries the
            // document's NCM and barcode.
            return cod.toInt();
        }
        // Declining this second question as well gives 0, which makes gravarItensDaNota leave the
        // item out.
        if (MessageDlg(QStringLiteral("Produto ") + p.xProd +
                           QStringLiteral(" não cadastrado. Deseja VINCULAR a um produto cadastrado?"),
                       mtConfirmation, {mbYes, mbNo}) != mrYes)
            return 0;
        // The link is keyed by the supplier's product code together with the issuer's document, as
        // two suppliers may use the same code for different products.
        cod = m_conexao->ExecSQLScalar(
            QStringLiteral(R"(select "CODPROD" from "PROD_FORN" where "COD_PROD_FORN" = :c and )"
                           R"("CNPJ_CPF" = :doc order by "ID_PROD_FORN" limit 1)"),
            {{QStringLiteral("c"), p.cProd}, {QStringLiteral("doc"), doc}});
        if (cod.isNull()) {
            // With no picker supplied the result is the same as choosing nothing.
            const int escolhido = m_p.EscolherProduto ? m_p.EscolherProduto(p.cProd, p.xProd) : 0;
            if (escolhido <= 0)
                return 0;
            passo("vinculo");
            // Storing the choice lets a later item with the same code from this issuer resolve
            // without the picker.
            m_conexao->ExecSQL(
                QStringLiteral(
                    R"(insert into "PROD_FORN" ("CODPROD", "COD_PROD_FORN", "CNPJ_CPF", "CODFORN") )"
                    R"(values (:p, :c, :doc, :f))"),
                {{QStringLiteral("p"), escolhido},
                 {QStringLiteral("c"), p.cProd},
                 {QStringLiteral("doc"), doc},
                 {QStringLiteral("f"), codForn}});
            cod = escolhido;
        }
    }
    // An empty NCM or barcode of the register is filled from the document.
    m_conexao->ExecSQL(
        QStringLiteral(R"(update "CADPROD" set "NCM" = coalesce(nullif(trim("NCM"), ''), :ncm), )"
                       R"("COD_BARRA" = coalesce(nullif(trim("COD_BARRA"), ''), :b) where "CODPROD" = :p)"),
        {{QStringLiteral("ncm"), onlyDigits(p.NCM)},
         {QStringLiteral("b"), barra.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : barra},
         {QStringLiteral("p"), cod.toInt()}});
    return cod.toInt();
}

// Needs an open transaction, a code from CadastraFornecedor and a number not yet used. The
// purchase row goes first because items and instalments refer to it by codCompra, and so that a
// key already imported fails before the operator is asked about products.
void TImportaNFeXML::CadastraEntrada(int itemsNFe, int codForn, int codCompra) {
    gravarCompraDaNota(itemsNFe, codForn, codCompra);
    gravarItensDaNota(itemsNFe, codForn, codCompra);
    gravarParcelasDaNota(itemsNFe, codForn, codCompra);
}

// The purchase's row, with the document's totals, payment and freight.
void TImportaNFeXML::gravarCompraDaNota(int itemsNFe, int codForn, int codCompra) {
    const TNFe& d = nota(itemsNFe).NFe();
    const TICMSTot& t = d.Total.ICMSTot;
    const TProcNFe& prot = d.procNFe();
    using namespace RUVeNFeConversao;
    QVariant forma;
    // The document's general indicator is the starting value; the first payment's own indicator
    // replaces it when filled. Further payments are not consulted.
    TDFeIndicadorPagamento ind = d.Ide.indPag;
    if (d.pag.Count() > 0 && d.pag[0]->indPag != TDFeIndicadorPagamento::ipNenhum)
        ind = d.pag[0]->indPag;
    // Any other indicator leaves forma unset, and CODFORMAPAGTO is then written as null.
    if (ind == TDFeIndicadorPagamento::ipVista)
        forma = 1;
    else if (ind == TDFeIndicadorPagamento::ipPrazo)
        forma = 2;
    // Other freight modalities leave the text empty.
    QString frete;
    if (d.Transp.modFrete == TDFeModalidadeFrete::mfContaEmitente)
        frete = QStringLiteral("1- EMITENTE");
    else if (d.Transp.modFrete == TDFeModalidadeFrete::mfContaDestinatario)
        frete = QStringLiteral("2- DESTINATÁRIO");
    passo("compra");
    try {
        // DATA and DATANF share one parameter, the issue date. FINANCEIRO_EFETIVADO is true when
        // the billing has instalments, the same list gravarParcelasDaNota writes.
        m_conexao->ExecSQL(
            QStringLiteral(
                R"(insert into "COMPRAS" ("CODFORN", "CODCOMPRA", "DATA", "TOTAL", "CODFORMAPAGTO", "N_PED_FORN", )"
                R"("DATANF", "OPERADOR", "DATA_OPERADOR", "SUBTOTAL", "DESCVALOR", "IPI", "BASEICMS", "VALORICMS", )"
                R"("VALORFRETE", "CODCIDADE", "ESTOQUE", "FRETE_INCLUSO", "EX_NF", "NF_PROT", "DEST_CNPJCPF", )"
                R"("CHAVE", "FRETECONTA", "VALORSEGURO", "DESPESASACES", "BASEICMS_SUBST", "VALORICMS_SUBST", )"
                R"("IND_FINAL", "COD_MOD", "SERIE", "FINANCEIRO_EFETIVADO", "PEDIDO_SERVICO") values (:forn, )"
                R"(:cod, :data, :total, :forma, :nnf, :data, :op, CURRENT_TIMESTAMP, :sub, :desc, :ipi, :bc, :icms, )"
                R"(:frete, :cidade, true, 'S', true, :prot, :dest, :chave, :conta, :seg, :outro, :bcst, :st, :final, )"
                R"(:mod, :serie, :fin, false))"),
            {{QStringLiteral("forn"), codForn},
             {QStringLiteral("cod"), codCompra},
             {QStringLiteral("data"), d.Ide.dEmi.date()},
             {QStringLiteral("total"), num(t.vNF)},
             {QStringLiteral("forma"), forma.isNull() ? QVariant(QMetaType(QMetaType::Int)) : forma},
             {QStringLiteral("nnf"), QString::number(d.Ide.nNF)},
             {QStringLiteral("op"), m_p.Usuario},
             {QStringLiteral("sub"), num(t.vProd)},
             {QStringLiteral("desc"), num(t.vDesc)},
             {QStringLiteral("ipi"), num(t.vIPI)},
             {QStringLiteral("bc"), num(t.vBC)},
             {QStringLiteral("icms"), num(t.vICMS)},
             {QStringLiteral("frete"), num(t.vFrete)},
             {QStringLiteral("cidade"), d.Emit.EnderEmit.cMun},
             {QStringLiteral("prot"), prot.nProt},
             {QStringLiteral("dest"), d.Dest.CNPJCPF},
             {QStringLiteral("chave"), prot.chNFe},
             {QStringLiteral("conta"), frete},
             {QStringLiteral("seg"), num(t.vSeg)},
             {QStringLiteral("outro"), num(t.vOutro)},
             {QStringLiteral("bcst"), num(t.vBCST)},
             {QStringLiteral("st"), num(t.vST)},
             {QStringLiteral("final"), d.Ide.indFinal == TDFeConsumidorFinal::cfConsumidorFinal
                                           ? QStringLiteral("Consumidor Final")
                                           : QStringLiteral("Não")},
             {QStringLiteral("mod"), QString::number(d.Ide.modelo)},
             {QStringLiteral("serie"), QString::number(d.Ide.serie)},
             {QStringLiteral("fin"), d.Cobr.Dup.Count() > 0}});
    } catch (const std::exception& e) {
        // Another workstation imported the same document meanwhile.
        if (violouChave(e))
            throw ERUVeException(jaExiste());
        // Any other failure keeps its type and text and goes up to Importar, which rolls the
        // document back.
        throw;
    }
}

// The items of registered products, then their costs, prices, rates and stock.
void TImportaNFeXML::gravarItensDaNota(int itemsNFe, int codForn, int codCompra) {
    const TNFe& d = nota(itemsNFe).NFe();
    const TICMSTot& t = d.Total.ICMSTot;
    using namespace RUVeNFeConversao;
    // Collects one entry per imported item, applied together after the loop; items left out add
    // nothing to it.
    QList<EfeitoItemCompra> efeitos;
    const int total = d.Det.Count();
    for (int i = 0; i < total; ++i) {
        // Reports the items already finished, so a document with three items gives 0, 1 and 2 of 3
        // here, and 3 of 3 after the loop.
        if (m_p.OnProgresso)
            m_p.OnProgresso(i, total);
        const TDetCollectionItem& det = *d.Det[i];
        const TProd& p = det.Prod;
        const int prod = produtoDoItem(itemsNFe, i, codForn);
        // Only this item is left out; the loop goes on with the rest of the document.
        if (prod <= 0) {
            MessageDlg(QStringLiteral("Item ") + p.xProd +
                           QStringLiteral(" não cadastrado. Não foi possível importar!"),
                       mtWarning, {mbOK});
            continue;
        }
        const TICMS& icms = det.Imposto.ICMS;
        const double q = num(p.qCom);
        // All seven arguments are doubles, so a swapped pair would still compile: the order has to
        // stay freight, quantity, unit price, item total, products total, IPI, ST. Freight and
        // products total are the whole document's, the others the item's.
        const double custo = std::round(m_p.CustoMedio(num(t.vFrete), q, p.vUnCom, num(p.vProd), num(t.vProd),
                                                       num(det.Imposto.IPI.vIPI), num(icms.vICMSST)) *
                                        1e4) /
                             1e4;
        // A filled CSOSN is used alone; otherwise the origin digit is put before the CST, so
        // origin 0 with CST 60 gives "060".
        const QString sitTrib =
            icms.CSOSN != TCSOSNIcms::csosnVazio
                ? RUVeDFeConversao::CSOSNIcmsToStr(icms.CSOSN)
                : RUVeDFeConversao::OrigToStr(icms.orig) + RUVeDFeConversao::CSTICMSToStr(icms.CST);
        passo("item");
        // Selecting from CADPROD lets DESC_ITEM take the register's description, with the
        // document's text used when that is blank. It also means that a product code without a row
        // there would insert nothing.
        m_conexao->ExecSQL(
            QStringLiteral(
                R"(insert into "ITEMCOMPRA" ("CODCOMPRA", "CODPROD", "ITEMCOM_QTDE", "ITEMCOM_PRECO", "PERCENTICMS", )"
                R"("CUSTO_MEDIO", "N_ITEM", "PERCENTICMS_SUBST", "NUMCFOP", "UNIDADE", "SIT_TRIB", "DESC_ITEM", )"
                R"("COMPLEMENTO", "VL_BC_ICMS", "VL_ICMS", "VL_BC_ICMS_ST", "VL_ICMS_ST", "PERCENTIPI", "VL_IPI", )"
                R"("IND_MOV", "ATUALIZA_CUSTO", "PERCENT_ICMS_ST_CONVERSAO") select :c, :p, :q, :preco, :picms, )"
                R"(:custo, :n, :pst, :cfop, :u, :st, coalesce(nullif(trim("DESCRICAO"), ''), :x), :compl, :bc, :vicms, )"
                R"(:bcst, :vst, :pipi, :vipi, 0, true, 0 from "CADPROD" where "CODPROD" = :p)"),
            {{QStringLiteral("c"), codCompra},
             {QStringLiteral("p"), prod},
             {QStringLiteral("q"), q},
             {QStringLiteral("preco"), quatro(p.vUnCom)},
             {QStringLiteral("picms"), num(icms.pICMS)},
             {QStringLiteral("custo"), custo},
             {QStringLiteral("n"), p.nItem},
             {QStringLiteral("pst"), num(icms.pICMSST)},
             {QStringLiteral("cfop"), p.CFOP},
             {QStringLiteral("u"), p.uCom.left(2)},
             {QStringLiteral("st"), sitTrib},
             {QStringLiteral("x"), p.xProd},
             {QStringLiteral("compl"), det.infAdProd},
             {QStringLiteral("bc"), num(icms.vBC)},
             {QStringLiteral("vicms"), num(icms.vICMS)},
             {QStringLiteral("bcst"), num(icms.vBCST)},
             {QStringLiteral("vst"), num(icms.vICMSST)},
             {QStringLiteral("pipi"), num(det.Imposto.IPI.pIPI)},
             {QStringLiteral("vipi"), num(det.Imposto.IPI.vIPI)}});
        // The values are positional, so reordering the fields of EfeitoItemCompra means changing
        // this line too. Price and cost are the same rounded figures as in the ITEMCOMPRA row.
        efeitos.append(
            {prod, q, quatro(p.vUnCom), custo, 0, num(icms.pICMS), 0, num(det.Imposto.IPI.pIPI), true});
    }
    if (m_p.OnProgresso)
        m_p.OnProgresso(total, total);

    // Costs, prices, rates and stock exactly as saving the purchase on its screen applies them.
    EfeitosCompra e;
    e.CodCompra = codCompra;
    e.Usuario = m_p.Usuario;
    e.OpcaoPreco = m_opcaoPreco;
    // The day of the import, not the document's issue date.
    e.DataUltimaCompra = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    e.Acao = QStringLiteral(" INCLUSÃO - COMPRA: ");
    e.OnPasso = m_p.OnPasso;
    // Uses the same connection as the inserts, so these effects belong to the document's
    // transaction and are undone if an instalment fails afterwards.
    GravarEfeitosCompra(*m_conexao, efeitos, {}, e);
}

// The instalments of the document's billing.
void TImportaNFeXML::gravarParcelasDaNota(int itemsNFe, int codForn, int codCompra) {
    const TNFe& d = nota(itemsNFe).NFe();
    // PARCELA is the position counted from 1, not a number read from the document. A document
    // without billing writes no rows here.
    for (int i = 0; i < d.Cobr.Dup.Count(); ++i) {
        const TDupCollectionItem& dup = *d.Cobr.Dup[i];
        passo("parcela");
        m_conexao->ExecSQL(
            QStringLiteral(
                R"(insert into "VCTOCOMPRA" ("CODCOMPRA", "PARCELA", "VCTO", "VALOR", "NP", "VALORPAGO", )"
                R"("VALORPARCIAL", "PAGTOEFETIVADO", "VALORPAGOATUAL", "OPERADOR", "DATA_OPERADOR", )"
                R"("VALORPAGOPARCIAL", "CARTAO", "NF", "CODFORN", "DATA", "CODFORMAPAGTO", "DESC_VALOR", )"
                R"("VALOR_ACRES") values (:c, :p, :v, :valor, 0, 0, 'N', 'N', 0, :op, CURRENT_TIMESTAMP, 0, 'N', )"
                R"(:nf, :f, CURRENT_DATE, 1, 0, 0))"),
            {{QStringLiteral("c"), codCompra},
             {QStringLiteral("p"), i + 1},
             {QStringLiteral("v"), dup.dVenc},
             {QStringLiteral("valor"), num(dup.vDup)},
             {QStringLiteral("op"), m_p.Usuario},
             {QStringLiteral("nf"), QString::number(d.Ide.nNF)},
             {QStringLiteral("f"), codForn}});
    }
}

// Failures to read, check or write a document are shown in a dialog and end the run; the list
// returned then holds the purchases committed before that point.
QList<int> TImportaNFeXML::Importar(const QByteArray& arquivo) {
    QList<int> feitas;
    TNotasFiscais& notas = m_nfe.NotasFiscais();
    // Drops the documents of an earlier file, so that positions start at 0 with this one.
    notas.Clear();
    // Stays false both when the reader reports failure and when it throws; only an exception adds
    // a reason to the message.
    bool lido = false;
    QString motivo;
    try {
        // A document from outside never needs a DTD; one that brings its own is refused, not read around.
        if (arquivo.contains("<!DOCTYPE"))
            throw ERUVeException(QStringLiteral("DOCTYPE não é aceito"));
        lido = notas.LoadFromBytes(arquivo);
    } catch (const std::exception& e) {
        motivo = QString::fromUtf8(e.what());
    }
    if (!lido) {
        MessageDlg(QStringLiteral("Arquivo NFe Inválido") +
                       (motivo.isEmpty() ? QString() : QLatin1Char('\n') + motivo),
                   mtError, {mbOK});
        return feitas;
    }
    for (int i = 0; i < notas.Count(); ++i) {
        // Each document is checked just before its own import, not all at the start, so a key
        // repeated within the file is found as already imported by its first copy.
        const QString recusa = Conferir(i);
        // Ends any transaction the check's query left open, before StartTransaction below and
        // before a refusal dialog waits for the operator.
        m_conexao->Rollback();
        if (!recusa.isEmpty()) {
            MessageDlg(recusa, mtWarning, {mbOK});
            // Earlier documents stay imported; those after this one are not looked at.
            break;
        }
        // Covers the supplier as well as the purchase, so a supplier registered for a document
        // that then fails is undone with it.
        m_conexao->StartTransaction();
        int codForn = 0;
        try {
            codForn = CadastraFornecedor(i);
        } catch (const std::exception& e) {
            // Rolled back before the dialog, so that no locks are held while the message waits to
            // be closed.
            m_conexao->Rollback();
            MessageDlg(QStringLiteral("Erro ao cadastrar Fornecedor: ") + QString::fromUtf8(e.what()),
                       mtError, {mbOK});
            break;
        }
        try {
            // The number is drawn and kept on a session of its own: a document undone leaves it used.
            const int codCompra = GerarCodCompra(*m_conexao);
            CadastraEntrada(i, codForn, codCompra);
            m_conexao->Commit();
            // Added after the commit, so a number whose document was undone does not reach the
            // caller.
            feitas << codCompra;
        } catch (const std::exception& e) {
            m_conexao->Rollback();
            const QString texto = QString::fromUtf8(e.what());
            // A duplicate is shown as plain text; other errors get the prefix that says which
            // stage failed.
            MessageDlg(texto == jaExiste() ? texto : QStringLiteral("Erro ao cadastrar Entrada: ") + texto,
                       mtError, {mbOK});
            break;
        }
    }
    return feitas;
}

} // namespace talvex::commerce
