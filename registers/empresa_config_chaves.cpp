#include "registers/empresa_config.h"

#include <QHash>

namespace talvex::registers {

namespace {

using F = FormaConfig;
using S = SeletorConfig;

// One document family's sections and the words that differ between their pages.
struct FamiliaCfg {
    const char* Id; // NFe, CTe, MDFe, NFSe
    char Letra;     // N, C, M, S
    const char *Geral, *Crt, *WebService, *Arquivos, *Danfe, *Email, *Fast;
    const char *PathDoc, *EmissaoPath;
    const char* PastaDoc;
};

const FamiliaCfg kFamiliasCfg[] = {
    {"NFe", 'N', "Geral", "CRT", "WebService", "Arquivos", "DANFE", "Email", "FastReportNFE", "PathNFe_",
     "EmissaoPathNFe_", "Pasta Arquivos NFe"},
    {"CTe", 'C', "GeralCTE", "CRTCTE", "WebServiceCTE", "ArquivosCTE", "DACTE", "EmailCTE", "FastReportCTE",
     "PathCTe_", "EmissaoPathCTe_", "Pasta Arquivos CTe"},
    {"MDFe", 'M', "GeralMDFE", "CRTMDFE", "WebServiceMDFE", "ArquivosMDFE", "DAMDFE", "EmailMDFE",
     "FastReportMDFE", "PathMDFE_", "EmissaoPathMDFE_", "Pasta Arquivos MDFe"},
    {"NFSe", 'S', "GeralNFSE", "", "WebServiceNFSe", "ArquivosNFSE", "DANFSE", "EmailNFSE", "FastReportNFSE",
     "PathNFSe_", "EmissaoPathNFSe_", "Pasta Arquivos NFSe"},
};

class MontaChaves {
public:
    std::vector<ChaveConfig> v;
    ChaveConfig& add(const QString& id, const QStringList& secoes, const QString& chave, F forma,
                     const QString& padrao, const QString& etapa, const QString& pagina, const QString& aba,
                     const QString& rotulo, const QString& lista = QString(), S seletor = S::Nenhum) {
        ChaveConfig c;
        c.Id = id;
        c.Secoes = secoes;
        c.Chave = chave;
        c.Forma = forma;
        c.Padrao = padrao;
        c.Etapa = etapa;
        c.Pagina = pagina;
        c.Aba = aba;
        c.Rotulo = rotulo;
        c.Lista = lista;
        c.Seletor = seletor;
        v.push_back(c);
        return v.back();
    }
};

QString L(const char* s) {
    return QString::fromUtf8(s);
}

void familiaCfg(MontaChaves& m, const FamiliaCfg& f) {
    const QString fam = L(f.Id);
    const auto id = [&](const char* nome) { return fam + QLatin1Char('.') + L(nome); };
    const auto em = [&](const char* letras) { return QByteArray(letras).contains(f.Letra); };
    const QStringList g{L(f.Geral)}, crt{L(f.Crt)}, ws{L(f.WebService)}, arq{L(f.Arquivos)}, da{L(f.Danfe)},
        mail{L(f.Email)}, fast{L(f.Fast)};
    const QString geral = L("Geral"), web = L("WebService"), arqs = L("Arquivos"),
                  aux = L("Documento Auxiliar"), email = L("E-mail");
    const bool nfse = f.Letra == 'S';

    // General.
    m.add(id("AtualizarXML"), g, L("AtualizarXML_"), F::Booleano, L("1"), fam, fam, geral,
          L("Atualizar XML"));
    m.add(id("ExibirErroSchema"), g, L("ExibirErroSchema_"), F::Booleano, L("1"), fam, fam, geral,
          L("Exibir Erro Schema"));
    m.add(id("FormatoAlerta"), g, L("FormatoAlerta_"), F::Texto,
          L("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."), fam, fam, geral, L("Formato Alerta"));
    m.add(id("FormaEmissao"), g, L("FormaEmissao_"), F::Lista, L("0"), fam, fam, geral, L("Forma de Emissão"),
          L("FormaEmissao"));
    if (em("NC"))
        m.add(id("ModeloDF"), g, L("ModeloDF_"), F::Lista, L("0"), fam, fam, geral,
              L("Modelo Documento Fiscal"), f.Letra == 'N' ? L("ModeloNFe") : L("ModeloCTe"));
    if (em("NCM"))
        m.add(id("VersaoDF"), g, L("VersaoDF_"), F::Lista, L("0"), fam, fam, geral,
              L("Versão Documento Fiscal"), L("Versao") + fam);
    if (em("NCM"))
        m.add(id("Tributacao"), crt, L("Tributacao_"), F::Lista, L("1"), fam, fam, geral,
              L("Regime Tributário"), L("Regime"));
    m.add(id("RetirarAcentos"), g, L("RetirarAcentos_"), F::Booleano, L("1"), fam, fam, geral,
          L("Retirar Acentos dos XMLs enviados"));
    if (f.Letra == 'N')
        m.add(id("EstoqueContabil"), g, L("EstoqueContabil_"), F::Booleano, L("0"), fam, fam, geral,
              L("Baixar estoque contábil"));
    // One field on the CT-e page, kept in both transport sections.
    if (f.Letra == 'C')
        m.add(id("RNTRC"), {L("GeralCTE"), L("GeralMDFE")}, L("RNTRC_"), F::Texto, QString(), fam, fam, geral,
              L("RNTRC - Registro Nacional de Transporte Rodoviário de Carga"));
    if (nfse) {
        m.add(id("LayoutNFSe"), g, L("LayoutNFSe_"), F::Lista, L("0"), fam, fam, geral, L("Layout da NFS-e"),
              L("LayoutNFSe"));
        m.add(id("FormatoDiscr"), g, L("FormatoDiscr_"), F::Lista, L("0"), fam, fam, geral,
              L("Formato Discriminação"), L("FormatoDiscr"));
    }

    // Web service.
    if (em("NCM"))
        m.add(id("UF"), ws, L("UF_"), F::Estado, L("SP"), fam, fam, web,
              f.Letra == 'N' ? L("Selecione UF de Destino:") : L("Selecione UF do Emitente:"));
    m.add(id("Ambiente"), ws, L("Ambiente_"), F::Lista, L("0"), fam, fam, web,
          L("Selecione o Ambiente de Destino"), L("Ambiente"));
    m.add(id("Visualizar"), ws, L("Visualizar_"), F::Booleano, L("0"), fam, fam, web,
          L("Visualizar Mensagem"));
    m.add(id("SalvarSOAP"), ws, L("SalvarSOAP_"), F::Booleano, L("0"), fam, fam, web,
          nfse ? L("Salvar Soap") : L("Salvar envelope SOAP"));
    m.add(id("TimeOut"), ws, L("TimeOut_"), F::Inteiro, L("5000"), fam, fam, web, L("TimeOut"));
    m.add(id("SSLType"), ws, L("SSLType_"), F::Lista, em("CM") ? L("5") : L("0"), fam, fam, web, L("SSLType"),
          L("SSLType"));
    m.add(id("Tentativas"), ws, L("Tentativas_"), F::Texto, L("5"), fam, fam, web, L("Tentativas"));
    m.add(id("Intervalo"), ws, L("Intervalo_"), F::Texto, L("0"), fam, fam, web, L("Intervalo"));
    m.add(id("Aguardar"), ws, L("Aguardar_"), F::Texto, L("0"), fam, fam, web, L("Aguardar"));
    m.add(id("AjustarAut"), ws, L("AjustarAut_"), F::Booleano, L("0"), fam, fam, web,
          L("Ajustar Automaticamente prop. \"Aguardar\""));
    if (nfse) {
        m.add(id("UserWeb"), ws, L("UserWeb_"), F::Texto, QString(), fam, fam, web, L("Usuário"));
        m.add(id("SenhaWeb"), ws, L("SenhaWeb_"), F::Protegido, QString(), fam, fam, web, L("Senha"));
        m.add(id("FraseSecWeb"), ws, L("FraseSecWeb_"), F::Protegido, QString(), fam, fam, web,
              L("Frase Secreta"));
    }

    // Files.
    m.add(id("SalvarEnvio"), g, L("Salvar_"), F::Booleano, L("1"), fam, fam, arqs,
          f.Letra == 'N' ? L("Salvar Arquivos Envio e Resposta") : L("Salvar Arquivos de Envio e Resposta"));
    m.add(id("PathSalvar"), em("NS") ? g : arq, L("PathSalvar_"), F::Texto,
          f.Letra == 'N' ? QString() : L("@Logs"), fam, fam, arqs, QString(), QString(), S::Pasta);
    m.add(id("SalvarPastas"), arq, L("Salvar_"), F::Booleano, L("0"), fam, fam, arqs,
          L("Salvar Arquivos em Pastas Separadas"));
    m.add(id("PastaMensal"), arq, L("PastaMensal_"), F::Booleano, L("0"), fam, fam, arqs,
          L("Criar Pastas Mensalmente"));
    m.add(id("AddLiteral"), arq, L("AddLiteral_"), F::Booleano, L("0"), fam, fam, arqs,
          L("Adicionar Literal no nome das pastas"));
    m.add(id("EmissaoPath"), arq, L(f.EmissaoPath), F::Booleano, L("0"), fam, fam, arqs,
          L("Salvar Documento pelo campo Data de Emissão"));
    if (em("NCM"))
        m.add(id("SalvarPathEvento"), arq, L("SalvarPathEvento_"), F::Booleano, L("0"), fam, fam, arqs,
              L("Salvar Arquivos de Eventos"));
    m.add(id("SepararPorCNPJ"), arq, L("SepararPorCNPJ_"), F::Booleano, L("0"), fam, fam, arqs,
          L("Separar Arqs pelo CNPJ do Certificado"));
    if (em("NCM"))
        m.add(id("SepararPorModelo"), arq, L("SepararPorModelo_"), F::Booleano, L("0"), fam, fam, arqs,
              L("Separar Arqs pelo Modelo do Documento"));
    m.add(id("PathDoc"), arq, L(f.PathDoc), F::Texto, QString(), fam, fam, arqs, L(f.PastaDoc), QString(),
          S::Pasta);
    if (f.Letra == 'N') {
        m.add(id("PathCan"), arq, L("PathCan_"), F::Texto, QString(), fam, fam, arqs,
              L("Pasta Arquivos Cancelamento"), QString(), S::Pasta);
        m.add(id("PathCCe"), arq, L("PathCCe_"), F::Texto, QString(), fam, fam, arqs,
              L("Pasta Arquivos CC-e - Carta de Correção"), QString(), S::Pasta);
    }
    if (em("NC"))
        m.add(id("PathInu"), arq, L("PathInu_"), F::Texto, QString(), fam, fam, arqs,
              L("Pasta Arquivos Inutilização"), QString(), S::Pasta);
    if (f.Letra == 'N')
        m.add(id("PathDPEC"), arq, L("PathDPEC_"), F::Texto, QString(), fam, fam, arqs,
              L("Pasta Arquivos DPEC"), QString(), S::Pasta);
    if (em("NCM"))
        m.add(id("PathEvento"), arq, L("PathEvento_"), F::Texto, QString(), fam, fam, arqs,
              L("Pasta Arquivos Evento"), QString(), S::Pasta);
    if (em("NCM"))
        m.add(id("PathSchemas"), arq, L("PathSchemas_"), F::Texto,
              f.Letra == 'N' ? QString() : L("@Schemas:") + id("VersaoDF"), fam, fam, arqs,
              f.Letra == 'N' ? L("Diretórios com os arquivos XSD(Schemas)")
                             : L("Pasta arquivos XSD (Schemas)"),
              QString(), S::Pasta);
    if (nfse) {
        m.add(id("PathSchemas"), g, L("PathSchemas_"), F::Texto, QString(), fam, fam, arqs,
              L("Schemas do Provedor:"), QString(), S::Pasta);
        m.add(id("PathINI"), g, L("PathINI_"), F::Texto, QString(), fam, fam, arqs, L("Arquivos INI:"),
              QString(), S::Pasta);
    }

    // Auxiliary document.
    m.add(id("Tipo"), da, L("Tipo_"), F::Lista, L("0"), fam, fam, aux,
          f.Letra == 'M' ? L("Orientação") : L(f.Danfe), L("Orientacao"));
    if (nfse) {
        // The town hall's logo is kept in the general and the auxiliary-document sections.
        m.add(id("LogoMarca"), {L("GeralNFSE"), L("DANFSE")}, L("LogoMarca_"), F::Texto, QString(), fam, fam,
              aux, L("Logo Marca da Prefeitura"), QString(), S::LogoBmp);
        m.add(id("PrestLogo"), g, L("PrestLogo_"), F::Texto, QString(), fam, fam, aux,
              L("Logo Marca do Prestador de Serviços"), QString(), S::LogoBmp);
        m.add(id("Prefeitura"), g, L("Prefeitura_"), F::Texto, QString(), fam, fam, aux, L("Prefeitura"));
        m.add(id("FasFile"), fast, L("FasFile_"), F::Texto, QString(), fam, fam, aux, L("Fast File"),
              QString(), S::Fr3);
    } else {
        m.add(id("LogoMarca"), da, L("LogoMarca_"), F::Texto, QString(), fam, fam, aux, L("Logo Marca"),
              QString(), f.Letra == 'N' ? S::LogoBmp : S::LogoImagem);
        m.add(id("FasFile"), fast, L("FasFile"), F::Texto, QString(), fam, fam, aux, L("Fast File"),
              QString(), S::Fr3);
        m.add(id("FasFileEvento"), fast, L("FasFileEvento"), F::Texto, QString(), fam, fam, aux,
              L("Fast File Evento"), QString(), S::Fr3);
    }

    // E-mail.
    m.add(id("Host"), mail, L("Host_"), F::Texto, QString(), fam, fam, email, L("Servidor SMTP"));
    m.add(id("Port"), mail, L("Port_"), F::Texto, QString(), fam, fam, email, L("Porta"));
    m.add(id("User"), mail, L("User_"), F::Texto, QString(), fam, fam, email, L("Usuário"));
    m.add(id("Pass"), mail, L("Pass_"), F::Protegido, QString(), fam, fam, email, L("Senha"));
    if (nfse)
        m.add(id("Remetente"), mail, L("Remetente_"), F::Texto, QString(), fam, fam, email,
              L("Nome do Remetente:"));
    m.add(id("Assunto"), mail, L("Assunto_"), F::Texto, QString(), fam, fam, email,
          nfse ? L("Assunto do email enviado") : L("Assunto"));
    m.add(id("SSL"), mail, L("SSL_"), F::Booleano, L("0"), fam, fam, email,
          L("SMTP exige conexão segura - SSL"));
    m.add(id("TLS"), mail, L("TLS_"), F::Booleano, L("0"), fam, fam, email, L("SMTP exige conexão - TLS"));
    m.add(id("Mensagem"), mail, L("Mensagem_"), F::Memo, QString(), fam, fam, email,
          nfse ? L("Mensagem do Email:") : L("Mensagem"));
}

// Shared settings whose pages belong to the device registers; this layer keeps every one of them.
struct ChaveCompartilhada {
    const char *Id, *Secao, *Chave;
    F Forma;
    const char *Padrao, *Etapa;
};

const ChaveCompartilhada kCompartilhadasCfg[] = {
    {"SAT.Modelo", "SAT", "Modelo", F::Lista, "0", "SAT"},
    {"SAT.ArqLog", "SAT", "ArqLog", F::Texto, "RUVeSAT.log", "SAT"},
    {"SAT.NomeDLL", "SAT", "NomeDLL", F::Texto, "C:\\SAT\\SAT.DLL", "SAT"},
    {"SAT.CodigoAtivacao", "SAT", "CodigoAtivacao", F::Protegido, "", "SAT"},
    {"SAT.CodigoUF", "SAT", "CodigoUF", F::Texto, "35", "SAT"},
    {"SAT.NumeroCaixa", "SAT", "NumeroCaixa", F::Inteiro, "1", "SAT"},
    {"SAT.Ambiente", "SAT", "Ambiente", F::Lista, "1", "SAT"},
    {"SAT.PaginaDeCodigo", "SAT", "PaginaDeCodigo", F::Inteiro, "0", "SAT"},
    {"SAT.versaoDadosEnt", "SAT", "versaoDadosEnt", F::Decimal, "0.07", "SAT"},
    {"SAT.FormatarXML", "SAT", "FormatarXML", F::Booleano, "1", "SAT"},
    {"SAT.UtilizarNFCE", "SAT", "UtilizarNFCE", F::Booleano, "0", "SAT"},
    {"SAT.ImprimirEmissao", "SAT", "ImprimirEmissao", F::Booleano, "1", "SAT"},
    {"SAT.Imprimir2vias", "SAT", "Imprimir2vias", F::Booleano, "0", "SAT"},
    {"Geral.IdCSC", "Geral", "IdCSC", F::Texto, "", "SAT"},
    {"Geral.CSC", "Geral", "CSC", F::Protegido, "", "SAT"},
    {"Rede.tipoInter", "Rede", "tipoInter", F::Lista, "0", "SAT"},
    {"Rede.tipoLan", "Rede", "tipoLan", F::Lista, "0", "SAT"},
    {"Rede.SSID", "Rede", "SSID", F::Texto, "", "SAT"},
    {"Rede.seg", "Rede", "seg", F::Lista, "0", "SAT"},
    {"Rede.codigo", "Rede", "codigo", F::Protegido, "", "SAT"},
    {"Rede.lanIP", "Rede", "lanIP", F::Texto, "", "SAT"},
    {"Rede.lanMask", "Rede", "lanMask", F::Texto, "", "SAT"},
    {"Rede.lanGW", "Rede", "lanGW", F::Texto, "", "SAT"},
    {"Rede.lanDNS1", "Rede", "lanDNS1", F::Texto, "", "SAT"},
    {"Rede.lanDNS2", "Rede", "lanDNS2", F::Texto, "", "SAT"},
    {"Rede.usuario", "Rede", "usuario", F::Texto, "", "SAT"},
    {"Rede.senha", "Rede", "senha", F::Protegido, "", "SAT"},
    {"Rede.proxy", "Rede", "proxy", F::Lista, "0", "SAT"},
    {"Rede.proxy_ip", "Rede", "proxy_ip", F::Texto, "", "SAT"},
    {"Rede.proxy_porta", "Rede", "proxy_porta", F::Inteiro, "0", "SAT"},
    {"Rede.proxy_user", "Rede", "proxy_user", F::Texto, "", "SAT"},
    {"Rede.proxy_senha", "Rede", "proxy_senha", F::Protegido, "", "SAT"},
    {"TEF.GP", "TEF", "GP", F::Lista, "0", "TEF"},
    {"TEF.Log", "TEF", "Log", F::Texto, "", "TEF"},
    {"TEF.MaxCartoes", "TEF", "MaxCartoes", F::Inteiro, "0", "TEF"},
    {"TEF.TrocoMaximo", "TEF", "TrocoMaximo", F::Decimal, "0", "TEF"},
    {"TEF.ImprimirViaReduzida", "TEF", "ImprimirViaReduzida", F::Booleano, "0", "TEF"},
    {"TEF.MultiplosCartoes", "TEF", "MultiplosCartoes", F::Booleano, "0", "TEF"},
    {"TEF.QRCode", "TEF", "QRCode", F::Lista, "1", "TEF"},
    {"TEF.SuportaDesconto", "TEF", "SuportaDesconto", F::Booleano, "0", "TEF"},
    {"TEF.SuportaSaque", "TEF", "SuportaSaque", F::Booleano, "0", "TEF"},
    {"TEF.SuportaReajusteValor", "TEF", "SuportaReajusteValor", F::Booleano, "0", "TEF"},
    {"Aplicacao.RazaoSocial", "Aplicacao", "RazaoSocial", F::Texto, "VAVAZAR AVIZ", "TEF"},
    {"Aplicacao.Registro", "Aplicacao", "Registro", F::Texto, "123456", "TEF"},
    {"Aplicacao.Nome", "Aplicacao", "Nome", F::Texto, "TEFDemoNF", "TEF"},
    {"Aplicacao.Versao", "Aplicacao", "Versao", F::Texto, "1.0", "TEF"},
    {"SAT.Imprimir2viasGeral", "SAT", "Imprimir2viasGeral", F::Booleano, "0", "Impressoras"},
    {"Fortes.UsarFortes", "Fortes", "UsarFortes", F::Booleano, "1", "Impressoras"},
    {"Fortes.Largura", "Fortes", "Largura", F::Inteiro, "80", "Impressoras"},
    {"Fortes.MargemTopo", "Fortes", "MargemTopo", F::Inteiro, "2", "Impressoras"},
    {"Fortes.MargemFundo", "Fortes", "MargemFundo", F::Inteiro, "4", "Impressoras"},
    {"Fortes.MargemEsquerda", "Fortes", "MargemEsquerda", F::Inteiro, "2", "Impressoras"},
    {"Fortes.MargemDireita", "Fortes", "MargemDireita", F::Inteiro, "2", "Impressoras"},
    {"Fortes.Preview", "Fortes", "Preview", F::Booleano, "1", "Impressoras"},
    {"Printer.Name", "Printer", "Name", F::Texto, "", "Impressoras"},
    {"Printer.ImprimirItemUmaLinha", "Printer", "ImprimirItemUmaLinha", F::Booleano, "0", "Impressoras"},
    {"Printer.ImprimeDescAcres", "Printer", "ImprimeDescAcres", F::Booleano, "0", "Impressoras"},
    {"Printer.LogoLateral", "Printer", "LogoLateral", F::Booleano, "0", "Impressoras"},
    {"Printer.QRCodeLateral", "Printer", "QRCodeLateral", F::Booleano, "0", "Impressoras"},
    {"EscPos.ImprimirChaveUmaLinha", "EscPos", "ImprimirChaveUmaLinha", F::Booleano, "0", "Impressoras"},
};

void impressorasCfg(MontaChaves& m) {
    for (const char* secao : {"PosPrinter", "PosPrinter2", "PosPrinter3"}) {
        const QString s = L(secao);
        const QString p = s + QLatin1Char('.');
        m.add(p + L("Modelo"), {s}, L("Modelo"), F::Lista, L("0"), L("Impressoras"), {}, {}, {});
        m.add(p + L("Porta"), {s}, L("Porta"), F::Texto, QString(), L("Impressoras"), {}, {}, {});
        m.add(p + L("PaginaDeCodigo"), {s}, L("PaginaDeCodigo"), F::Lista, L("0"), L("Impressoras"), {}, {},
              {});
        m.add(p + L("ParamsString"), {s}, L("ParamsString"), F::Texto, QString(), L("Impressoras"), {}, {},
              {});
        m.add(p + L("Colunas"), {s}, L("Colunas"), F::Inteiro, L("48"), L("Impressoras"), {}, {}, {});
        m.add(p + L("EspacoLinhas"), {s}, L("EspacoLinhas"), F::Inteiro, L("0"), L("Impressoras"), {}, {},
              {});
        m.add(p + L("LinhasEntreCupons"), {s}, L("LinhasEntreCupons"), F::Inteiro, L("21"), L("Impressoras"),
              {}, {}, {});
        if (s != QLatin1String("PosPrinter"))
            m.add(p + L("OrigemProduto"), {s}, L("OrigemProduto"), F::Texto, QString(), L("Impressoras"), {},
                  {}, {});
    }
}

std::vector<ChaveConfig> montarChavesCfg() {
    MontaChaves m;
    const QString cert = L("Certificado"), pag = L("Certificado Digital");
    m.add(L("Certificado.SSLLib"), {cert}, L("SSLLib_"), F::Lista, L("0"), cert, pag, {}, L("SSLLib"),
          L("SSLLib"));
    m.add(L("Certificado.CryptLib"), {cert}, L("CryptLib_"), F::Lista, L("0"), cert, pag, {}, L("CryptLib"),
          L("CryptLib"));
    m.add(L("Certificado.HttpLib"), {cert}, L("HttpLib_"), F::Lista, L("0"), cert, pag, {}, L("HttpLib"),
          L("HttpLib"));
    m.add(L("Certificado.XmlSignLib"), {cert}, L("XmlSignLib_"), F::Lista, L("0"), cert, pag, {},
          L("XMLSignLib"), L("XMLSignLib"));
    m.add(L("Certificado.Caminho"), {cert}, L("Caminho_"), F::Texto, QString(), cert, pag, {}, L("Caminho"),
          QString(), S::Pfx);
    m.add(L("Certificado.Senha"), {cert}, L("Senha_"), F::Protegido, QString(), cert, pag, {}, L("Senha"));
    m.add(L("Certificado.NumSerie"), {cert}, L("NumSerie_"), F::Texto, QString(), cert, pag, {},
          L("Número de Série"));
    familiaCfg(m, kFamiliasCfg[0]);
    // The proxy is saved with the NF-e settings.
    const QString px = L("Proxy");
    m.add(L("Proxy.Host"), {px}, L("Host_"), F::Texto, QString(), L("NFe"), px, {}, L("Host"));
    m.add(L("Proxy.Porta"), {px}, L("Porta_"), F::Texto, QString(), L("NFe"), px, {}, L("Porta"));
    m.add(L("Proxy.User"), {px}, L("User_"), F::Texto, QString(), L("NFe"), px, {}, L("Usuário"));
    m.add(L("Proxy.Pass"), {px}, L("Pass_"), F::Protegido, QString(), L("NFe"), px, {}, L("Senha"));
    familiaCfg(m, kFamiliasCfg[1]);
    familiaCfg(m, kFamiliasCfg[2]);
    familiaCfg(m, kFamiliasCfg[3]);
    for (const ChaveCompartilhada& c : kCompartilhadasCfg)
        m.add(L(c.Id), {L(c.Secao)}, L(c.Chave), c.Forma, L(c.Padrao), L(c.Etapa), {}, {}, {});
    impressorasCfg(m);
    return m.v;
}

} // namespace

const std::vector<ChaveConfig>& ChavesConfig() {
    static const std::vector<ChaveConfig> chaves = montarChavesCfg();
    return chaves;
}

const ChaveConfig* AcharChaveConfig(const QString& id) {
    static const QHash<QString, const ChaveConfig*> indice = [] {
        QHash<QString, const ChaveConfig*> h;
        for (const ChaveConfig& c : ChavesConfig())
            h.insert(c.Id, &c);
        return h;
    }();
    return indice.value(id);
}

QStringList ListaConfig(const QString& nome) {
    static const QHash<QString, QStringList> listas = {
        {L("SSLType"),
         {L("LT_all"), L("LT_SSLv2"), L("LT_SSLv3"), L("LT_TLSv1"), L("LT_TLSv1_1"), L("LT_TLSv1_2"),
          L("LT_TLSv1_3"), L("LT_SSHv2")}},
        {L("FormaEmissao"),
         {L("teNormal"), L("teContingencia"), L("teSCAN"), L("teDPEC"), L("teFSDA"), L("teSVCAN"),
          L("teSVCRS"), L("teSVCSP"), L("teOffLine")}},
        {L("ModeloNFe"), {L("moNFe"), L("moNFCe")}},
        {L("VersaoNFe"), {L("ve200"), L("ve300"), L("ve310"), L("ve400")}},
        {L("ModeloCTe"), {L("moCTe"), L("moGTVe"), L("moCTeOS"), L("moCTeSimp")}},
        {L("VersaoCTe"), {L("ve200"), L("ve300"), L("ve400")}},
        {L("VersaoMDFe"), {L("ve100"), L("ve300")}},
        {L("LayoutNFSe"), {L("lnfsProvedor"), L("lnfsPadraoNacionalv1"), L("lnfsPadraoNacionalv101")}},
        {L("FormatoDiscr"), {L("fdNenhum"), L("fdConsolidado"), L("fdTabulado"), L("fdJson")}},
        {L("Estados"), {L("AC"), L("AL"), L("AP"), L("AM"), L("BA"), L("CE"), L("DF"), L("ES"), L("GO"),
                        L("MA"), L("MT"), L("MS"), L("MG"), L("PA"), L("PB"), L("PR"), L("PE"), L("PI"),
                        L("RJ"), L("RN"), L("RS"), L("RO"), L("RR"), L("SC"), L("SP"), L("SE"), L("TO")}},
        {L("SSLLib"),
         {L("libNone"), L("libOpenSSL"), L("libCapicom"), L("libCapicomDelphiSoap"), L("libWinCrypt"),
          L("libCustom")}},
        {L("CryptLib"), {L("cryNone"), L("cryOpenSSL"), L("cryCapicom"), L("cryWinCrypt")}},
        {L("HttpLib"), {L("httpNone"), L("httpWinINet"), L("httpWinHttp"), L("httpOpenSSL"), L("httpIndy")}},
        {L("XMLSignLib"), {L("xsNone"), L("xsXmlSec"), L("xsMsXml"), L("xsMsXmlCapicom"), L("xsLibXml2")}},
        {L("Regime"),
         {L("Simples Nacional"), L("Simples Nacional, excesso sublimite de receita bruta"),
          L("Regime Normal")}},
        {L("Ambiente"), {L("Produção"), L("Homologação")}},
        {L("Orientacao"), {L("Retrato"), L("Paisagem")}},
    };
    return listas.value(nome);
}

QStringList EtapasCarga() {
    return {L("Certificado"), L("NFe"), L("CTe"), L("MDFe"), L("NFSe"), L("TEF"), L("SAT"), L("Impressoras")};
}

QStringList EtapasGravacao() {
    return EtapasCarga();
}

} // namespace talvex::registers
