/*
 * Supplies the choice lists of the account register and turns a stored item into what the screen
 * shows. An enumerated item is stored as "<ordinal> - <value name>", and its ordinal is the name's
 * position in the source, so the order of those names is part of the stored data. ListasConta
 * builds the lists once, taking the bank items from ItensTipoCobranca, and ListaDaColuna picks one
 * by column. TextoDoItem replaces the value name but leaves the ordinal in front, so OrdinalDoItem
 * reads the same number from either form.
 */
#include "finance/listas_conta.h"

#include "registers/empresa_config.h"

#include <QHash>
#include <QRegularExpression>

namespace talvex::finance {

namespace {

// Decodes each literal as Latin-1, so only plain ASCII names belong here: an accented letter in a
// UTF-8 source would come out as two wrong characters. That is why the "Não" of "ACEITE" is
// written as a QStringLiteral instead of going through this helper.
QStringList nomes(std::initializer_list<const char*> valores) {
    QStringList r;
    for (const char* v : valores)
        r << QString::fromLatin1(v);
    return r;
}

// The position in the list becomes the stored number: the names "tctSimples", "tctRegistrada",
// "tctEletronica" give "0 - tctSimples", "1 - tctRegistrada", "2 - tctEletronica". Inserting or
// removing a name in the middle would renumber the ones after it, and items already stored would
// no longer equal any item of the list.
QStringList enumerada(const QStringList& valores) {
    QStringList r;
    for (int i = 0; i < valores.size(); ++i)
        r << QStringLiteral("%1 - %2").arg(i).arg(valores.at(i));
    return r;
}

// The value names of the collection types, ordinal 0 first (66).
const QStringList& nomesTipoCobranca() {
    // ItensTipoCobranca numbers these names by position, so a new one goes at the end and none may
    // be moved or dropped. The spelling matters too, because the stored bank item is cut out of
    // it.
    static const QStringList n = nomes({"cobNenhum",
                                        "cobBancoDoBrasil",
                                        "cobSantander",
                                        "cobCaixaEconomica",
                                        "cobCaixaSicob",
                                        "cobBradesco",
                                        "cobItau",
                                        "cobBancoMercantil",
                                        "cobSicred",
                                        "cobBancoob",
                                        "cobBanrisul",
                                        "cobBanestes",
                                        "cobHSBC",
                                        "cobBancoDoNordeste",
                                        "cobBRB",
                                        "cobBicBanco",
                                        "cobBradescoSICOOB",
                                        "cobBancoSafra",
                                        "cobSafraBradesco",
                                        "cobBancoCECRED",
                                        "cobBancoDaAmazonia",
                                        "cobBancoDoBrasilSICOOB",
                                        "cobUniprime",
                                        "cobUnicredRS",
                                        "cobBanese",
                                        "cobCrediSIS",
                                        "cobUnicredES",
                                        "cobBancoCresolSCRS",
                                        "cobCitiBank",
                                        "cobBancoABCBrasil",
                                        "cobDaycoval",
                                        "cobUniprimeNortePR",
                                        "cobBancoPine",
                                        "cobBancoPineBradesco",
                                        "cobUnicredSC",
                                        "cobBancoAlfa",
                                        "cobBancoDoBrasilAPI",
                                        "cobBancoDoBrasilWS",
                                        "cobBancoCresol",
                                        "cobMoneyPlus",
                                        "cobBancoC6",
                                        "cobBancoRendimento",
                                        "cobBancoInter",
                                        "cobBancoSofisaSantander",
                                        "cobBS2",
                                        "cobPenseBankAPI",
                                        "cobBTGPactual",
                                        "cobBancoOriginal",
                                        "cobBancoVotorantim",
                                        "cobBancoPefisa",
                                        "cobBancoFibra",
                                        "cobBancoSofisaItau",
                                        "cobBancoIndustrialBrasil",
                                        "cobBancoAthenaBradesco",
                                        "cobBancoQITechSCD",
                                        "cobBancoUY3",
                                        "cobBancoBocomBBM",
                                        "cobBancoSicoob",
                                        "cobBancoSisprime",
                                        "cobBancoAilos",
                                        "cobBancoCora",
                                        "cobBancoSulcredi",
                                        "cobBancoCredisan",
                                        "cobBancoSofisa",
                                        "cobBancoVortx",
                                        "cobBancoAsaas"});
    return n;
}

} // namespace

// Builds the bank items in their stored form, so the odd results of the cutting must stay as they
// are. "cobBancoMercantil" at position 7 gives "7 - Mercantil", and "cobBancoDoBrasil" at position
// 1 keeps its "Banco" and gives "1 - BancoDoBrasil".
QStringList ItensTipoCobranca() {
    QStringList r;
    const QStringList& n = nomesTipoCobranca();
    for (int i = 0; i < n.size(); ++i) {
        QString nome = n.at(i);
        // The three exceptions are matched with case. Without the one for Bancoob, removing
        // "cobBanco" from "cobBancoob" would leave just "ob".
        if (!nome.contains(QLatin1String("Brasil")) && !nome.contains(QLatin1String("Bancoob")) &&
            !nome.contains(QLatin1String("Nordeste")))
            nome.remove(QStringLiteral("cobBanco"), Qt::CaseInsensitive);
        // Removes every "cob" in the name, in upper or lower case, not just the prefix:
        // "cobCaixaSicob" loses its ending as well and becomes "CaixaSi". Names with "SICOOB" are
        // untouched at that point, since "COOB" does not contain "cob".
        nome.remove(QStringLiteral("cob"), Qt::CaseInsensitive);
        r << QStringLiteral("%1 - %2").arg(i).arg(nome);
    }
    return r;
}

// Built on the first call and kept until the program ends, so the references handed out here and
// by ListaDaColuna stay valid. The order of the entries is the order on the screen.
const QList<ListaConta>& ListasConta() {
    // Lists passed through enumerada or ItensTipoCobranca carry ordinals; the fixed ones, such as
    // "CNAB" or "ACEITE", are stored exactly as written. The third value sets AceitaTexto, which
    // is true for "TIPO_JUROS" alone; the other entries leave it at false.
    static const QList<ListaConta> listas = {
        {QStringLiteral("SSL_LIB"),
         enumerada(nomes({"httpNone", "httpWinINet", "httpWinHttp", "httpOpenSSL", "httpIndy"}))},
        {QStringLiteral("AMBIENTE_WS"), enumerada(nomes({"tawsProducao", "tawsHomologacao", "tawsSandBox"}))},
        {QStringLiteral("TIPO_CHAVE_PIX"),
         enumerada(nomes({"tchNenhuma", "tchEmail", "tchCPF", "tchCNPJ", "tchCelular", "tchAleatoria"}))},
        {QStringLiteral("NIVEL_LOG_WS"),
         enumerada(nomes({"logNenhum", "logSimples", "logNormal", "logCompleto", "logParanoico"}))},
        {QStringLiteral("TIPO_DISTRIBUICAO"), enumerada(nomes({"tbBancoDistribui", "tbClienteDistribui"}))},
        {QStringLiteral("CARACTERISTICA_TITULO"),
         enumerada(nomes({"tcSimples", "tcVinculada", "tcCaucionada", "tcDescontada", "tcVendor", "tcDireta",
                          "tcSimplesRapComReg", "tcCaucionadaRapComReg", "tcDiretaEspecial"}))},
        {QStringLiteral("RESPONSAVEL_EMISSAO"),
         enumerada(nomes(
             {"tbCliEmite", "tbBancoEmite", "tbBancoReemite", "tbBancoNaoReemite", "tbBancoPreEmite"}))},
        {QStringLiteral("TIPO_CARTEIRA"), enumerada(nomes({"tctSimples", "tctRegistrada", "tctEletronica"}))},
        {QStringLiteral("LAYOUT_IMPRESSAO_BOLETO"),
         enumerada(nomes({"lPadrao", "lCarne", "lFatura", "lPadraoEntrega", "lReciboTopo", "lPadraoEntrega2",
                          "lFaturaDetal", "lTermica80mm", "lPadraoPIX", "lPrestaServicos", "lCarneA5"}))},
        {QStringLiteral("BANCO"), ItensTipoCobranca()},
        {QStringLiteral("TIPO_DOCUMENTO"), nomes({"Tradicional", "Escritural"})},
        {QStringLiteral("CNAB"), nomes({"240", "400"})},
        {QStringLiteral("CNAB_RET"), nomes({"240", "400"})},
        {QStringLiteral("ACEITE"), {QStringLiteral("Sim"), QStringLiteral("Não")}},
        {QStringLiteral("TIPO_JUROS"), nomes({"PERCENTUAL", "VALOR"}), true},
        {QStringLiteral("TIPO_CONSULTA_WS"), nomes({"Consulta Lista", "Consulta Detalhada"})},
    };
    return listas;
}

// Compares the column name exactly, with case, and returns the first match.
const ListaConta& ListaDaColuna(const QString& coluna) {
    for (const ListaConta& l : ListasConta())
        if (l.Coluna == coluna)
            return l;
    // An unknown column is no error: it gets this shared empty list, with no column name and no
    // items. It is static because the function returns a reference, which must outlive the call.
    static const ListaConta vazia;
    return vazia;
}

// For display only: the result differs from the stored item, so it must not be written back or
// looked up in ListasConta. "1 - tawsHomologacao" becomes "1 - Homologação".
QString TextoDoItem(const QString& item) {
    // One table serves all the lists, keyed by the value name alone, so a name used in two lists
    // would show the same text in both. Different names may share a text, as "logSimples",
    // "tcSimples" and "tctSimples" do with "Simples".
    static const QHash<QString, QString> textos = {
        {QStringLiteral("tawsProducao"), QStringLiteral("Produção")},
        {QStringLiteral("tawsHomologacao"), QStringLiteral("Homologação")},
        {QStringLiteral("tawsSandBox"), QStringLiteral("Testes do banco (sandbox)")},
        {QStringLiteral("tchNenhuma"), QStringLiteral("Nenhuma")},
        {QStringLiteral("tchEmail"), QStringLiteral("E-mail")},
        {QStringLiteral("tchCPF"), QStringLiteral("CPF")},
        {QStringLiteral("tchCNPJ"), QStringLiteral("CNPJ")},
        {QStringLiteral("tchCelular"), QStringLiteral("Celular")},
        {QStringLiteral("tchAleatoria"), QStringLiteral("Aleatória")},
        {QStringLiteral("logNenhum"), QStringLiteral("Nenhum")},
        {QStringLiteral("logSimples"), QStringLiteral("Simples")},
        {QStringLiteral("logNormal"), QStringLiteral("Normal")},
        {QStringLiteral("logCompleto"), QStringLiteral("Completo")},
        {QStringLiteral("logParanoico"), QStringLiteral("Tudo, com os envios e as respostas")},
        {QStringLiteral("tbBancoDistribui"), QStringLiteral("Banco distribui")},
        {QStringLiteral("tbClienteDistribui"), QStringLiteral("Cliente distribui")},
        {QStringLiteral("tcSimples"), QStringLiteral("Simples")},
        {QStringLiteral("tcVinculada"), QStringLiteral("Vinculada")},
        {QStringLiteral("tcCaucionada"), QStringLiteral("Caucionada")},
        {QStringLiteral("tcDescontada"), QStringLiteral("Descontada")},
        {QStringLiteral("tcVendor"), QStringLiteral("Vendor")},
        {QStringLiteral("tcDireta"), QStringLiteral("Direta")},
        {QStringLiteral("tcSimplesRapComReg"), QStringLiteral("Simples rápida com registro")},
        {QStringLiteral("tcCaucionadaRapComReg"), QStringLiteral("Caucionada rápida com registro")},
        {QStringLiteral("tcDiretaEspecial"), QStringLiteral("Direta especial")},
        {QStringLiteral("tbCliEmite"), QStringLiteral("Cliente emite")},
        {QStringLiteral("tbBancoEmite"), QStringLiteral("Banco emite")},
        {QStringLiteral("tbBancoReemite"), QStringLiteral("Banco reemite")},
        {QStringLiteral("tbBancoNaoReemite"), QStringLiteral("Banco não reemite")},
        {QStringLiteral("tbBancoPreEmite"), QStringLiteral("Banco pré-emite")},
        {QStringLiteral("tctSimples"), QStringLiteral("Simples")},
        {QStringLiteral("tctRegistrada"), QStringLiteral("Registrada")},
        {QStringLiteral("tctEletronica"), QStringLiteral("Eletrônica")},
        {QStringLiteral("lPadrao"), QStringLiteral("Padrão")},
        {QStringLiteral("lCarne"), QStringLiteral("Carnê")},
        {QStringLiteral("lFatura"), QStringLiteral("Fatura")},
        {QStringLiteral("lPadraoEntrega"), QStringLiteral("Padrão com comprovante de entrega")},
        {QStringLiteral("lReciboTopo"), QStringLiteral("Recibo no topo")},
        {QStringLiteral("lPadraoEntrega2"), QStringLiteral("Padrão com comprovante de entrega 2")},
        {QStringLiteral("lFaturaDetal"), QStringLiteral("Fatura detalhada")},
        {QStringLiteral("lTermica80mm"), QStringLiteral("Térmica 80 mm")},
        {QStringLiteral("lPadraoPIX"), QStringLiteral("Padrão com PIX")},
        {QStringLiteral("lPrestaServicos"), QStringLiteral("Prestação de serviços")},
        {QStringLiteral("lCarneA5"), QStringLiteral("Carnê A5")},
    };
    // The whole item must be a number, " - " and a single word of ASCII letters, digits or
    // underscores. "240", "PERCENTUAL" and "Consulta Lista" do not fit and are returned unchanged.
    // Bank items such as "7 - Mercantil" do fit; their names are not in the table, so their text
    // comes from TextoOpcaoConfig.
    static const QRegularExpression enumerado(QStringLiteral("^(\\d+) - (\\w+)$"));
    const auto m = enumerado.match(item);
    if (!m.hasMatch())
        return item;
    // The communication libraries are the company settings' own options.
    const QString texto = textos.value(m.captured(2), talvex::registers::TextoOpcaoConfig(m.captured(2)));
    // The ordinal is copied as text, not renumbered, so it stays the stored one.
    return m.captured(1) + QStringLiteral(" - ") + texto;
}

// Only the leading digits count, after optional blanks, whatever follows them. An item of a fixed
// list therefore gives its own number and not its position: "240" gives 240, while "Sim" and an
// empty text give -1. The -1 keeps "no number" apart from the valid ordinal 0.
int OrdinalDoItem(const QString& item) {
    static const QRegularExpression numero(QStringLiteral("^\\s*(\\d+)"));
    const auto m = numero.match(item);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The two card entries are spelled without accents, exactly as CartaoDoMeio in
// finance/movimentos.cpp compares them. Writing an accent here would make that function answer "N"
// for a card.
const QStringList& TiposPagtoForma() {
    static const QStringList t{QStringLiteral("DINHEIRO"),       QStringLiteral("CARTAO DEBITO"),
                               QStringLiteral("CARTAO CREDITO"), QStringLiteral("BOLETO"),
                               QStringLiteral("DEPÓSITO"),       QStringLiteral("EM CARTEIRA")};
    return t;
}

} // namespace talvex::finance
