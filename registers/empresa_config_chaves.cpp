/*
 * Builds the table of settings that ConfigEmpresa loads and saves, together with the choice lists
 * and the order of the steps. montarChavesCfg runs once, on the first call of ChavesConfig, and
 * adds the certificate, the four document families, the proxy, the shared device settings and the
 * printers. Table order matters: it is the order of loading and saving within a step, and some
 * defaults depend on an earlier entry. List settings store a position, so the lists of ListaConfig
 * are part of the file format, while TextoOpcaoConfig affects only what is shown.
 */
#include "registers/empresa_config.h"

#include <QHash>

namespace talvex::registers {

namespace {

using FormaCfg = FormaConfig;
using SeletorCfg = SeletorConfig;

// One document family's sections and the words that differ between their pages.
struct FamiliaCfg {
    // Serves as prefix of the setting ids, as step name, as page name and as the end of the
    // version list's name ("Versao" + "CTe"), so it must match the names in EtapasCarga and
    // ListaConfig.
    const char* Id; // NFe, CTe, MDFe, NFSe
    // The letter the em() tests look for; it has to be unique in the table.
    char Letra;     // N, C, M, S
    const char *Geral, *Crt, *WebService, *Arquivos, *Danfe, *Email, *Fast;
    // Full key stems, kept as data because their spelling does not follow Id: the MDFe ones are
    // written "PathMDFE_" and "EmissaoPathMDFE_".
    const char *PathDoc, *EmissaoPath;
    const char* PastaDoc;
};

// montarChavesCfg takes these rows by index, so their order is fixed. The empty Crt of NFSe is
// never used as a section, because the tax regime setting is added only for the other three
// families.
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

// Collects the settings in the order they are added, which becomes the order of the whole table.
class MontaChaves {
public:
    std::vector<ChaveConfig> v;
    // The reference returned points into the vector and is good only until the next add, which may
    // move the elements.
    ChaveConfig& add(const QString& id, const QStringList& secoes, const QString& chave, FormaCfg forma,
                     const QString& padrao, const QString& etapa, const QString& pagina, const QString& aba,
                     const QString& rotulo, const QString& lista = QString(),
                     SeletorCfg seletor = SeletorCfg::Nenhum) {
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

// The literals hold accented Portuguese in UTF-8, so they are decoded as such; a Latin-1
// conversion would garble labels such as "Forma de Emissão".
QString cfgTxt(const char* s) {
    return QString::fromUtf8(s);
}

// The keys of one fiscal family, section by section, on the family's own sections of the settings.
class ChavesDaFamilia {
public:
    // The section names become one-element lists, ready to be passed as Secoes. The builder and
    // the family row are kept by reference and must outlive this object, as they do in familiaCfg.
    ChavesDaFamilia(MontaChaves& m, const FamiliaCfg& f)
        : m(m), f(f), fam(cfgTxt(f.Id)), g{cfgTxt(f.Geral)}, crt{cfgTxt(f.Crt)}, ws{cfgTxt(f.WebService)},
          arq{cfgTxt(f.Arquivos)}, da{cfgTxt(f.Danfe)}, mail{cfgTxt(f.Email)}, fast{cfgTxt(f.Fast)},
          geral(cfgTxt("Geral")), web(cfgTxt("WebService")), arqs(cfgTxt("Arquivos")),
          aux(cfgTxt("Documento Auxiliar")), email(cfgTxt("E-mail")), nfse(f.Letra == 'S') {}
    void chavesGerais();
    void chavesWebService();
    void chavesArquivos();
    void chavesAuxiliar();
    void chavesEmail();

private:
    // Gives the id used across the register: "Host" in the CTe family becomes "CTe.Host".
    QString id(const char* nome) const { return fam + QLatin1Char('.') + cfgTxt(nome); }
    // True when the family's letter is among those given: em("NC") holds for NFe and CTe and fails
    // for MDFe and NFSe.
    bool em(const char* letras) const { return QByteArray(letras).contains(f.Letra); }

    MontaChaves& m;
    const FamiliaCfg& f;
    const QString fam;
    const QStringList g, crt, ws, arq, da, mail, fast;
    const QString geral, web, arqs, aux, email;
    const bool nfse;
};

// The general keys: validation, emission form, model and version, tax regime, accents.
void ChavesDaFamilia::chavesGerais() {
    // In these calls fam is passed twice, first as the save step and then as the page; the two
    // happen to share a name for the families, while the proxy shows them differing.
    m.add(id("AtualizarXML"), g, cfgTxt("AtualizarXML_"), FormaCfg::Booleano, cfgTxt("1"), fam, fam, geral,
          cfgTxt("Atualizar XML"));
    m.add(id("ExibirErroSchema"), g, cfgTxt("ExibirErroSchema_"), FormaCfg::Booleano, cfgTxt("1"), fam, fam,
          geral, cfgTxt("Exibir Erro Schema"));
    // The text between percent signs is part of the stored value and is not expanded in this
    // layer.
    m.add(id("FormatoAlerta"), g, cfgTxt("FormatoAlerta_"), FormaCfg::Texto,
          cfgTxt("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."), fam, fam, geral,
          cfgTxt("Formato Alerta"));
    // Position 0 of the list is teNormal, so a company without a stored key starts with normal
    // emission.
    m.add(id("FormaEmissao"), g, cfgTxt("FormaEmissao_"), FormaCfg::Lista, cfgTxt("0"), fam, fam, geral,
          cfgTxt("Forma de Emissão"), cfgTxt("FormaEmissao"));
    // The same key stem draws on a different list in each family: position 1 is moNFCe for NFe and
    // moGTVe for CTe.
    if (em("NC"))
        m.add(id("ModeloDF"), g, cfgTxt("ModeloDF_"), FormaCfg::Lista, cfgTxt("0"), fam, fam, geral,
              cfgTxt("Modelo Documento Fiscal"), f.Letra == 'N' ? cfgTxt("ModeloNFe") : cfgTxt("ModeloCTe"));
    // A register never saved shows the layout in force (the last of its list), as the component assumes when
    // the key is missing: the first position is a layout the authorities retired and no schema is shipped for
    // it.
    const char* versaoAtual = f.Letra == 'N' ? "3" : f.Letra == 'C' ? "2" : "1";
    // The default is a position in the family's own list: 3 in VersaoNFe and 2 in VersaoCTe are
    // both "ve400", and 1 in VersaoMDFe is "ve300". A layout appended to one of these lists needs
    // its number above changed too. This entry must stay ahead of PathSchemas, whose default reads
    // it.
    if (em("NCM"))
        m.add(id("VersaoDF"), g, cfgTxt("VersaoDF_"), FormaCfg::Lista, cfgTxt(versaoAtual), fam, fam, geral,
              cfgTxt("Versão Documento Fiscal"), cfgTxt("Versao") + fam);
    // Kept in a section of its own, apart from the other general keys, under the name in the
    // family's Crt.
    if (em("NCM"))
        m.add(id("Tributacao"), crt, cfgTxt("Tributacao_"), FormaCfg::Lista, cfgTxt("1"), fam, fam, geral,
              cfgTxt("Regime Tributário"), cfgTxt("Regime"));
    // Common to the four families, in contrast to the entries around it that depend on the letter.
    m.add(id("RetirarAcentos"), g, cfgTxt("RetirarAcentos_"), FormaCfg::Booleano, cfgTxt("1"), fam, fam,
          geral, cfgTxt("Retirar Acentos dos XMLs enviados"));
    if (f.Letra == 'N')
        m.add(id("EstoqueContabil"), g, cfgTxt("EstoqueContabil_"), FormaCfg::Booleano, cfgTxt("0"), fam, fam,
              geral, cfgTxt("Baixar estoque contábil"));
    // One field on the CT-e page, kept in both transport sections.
    if (f.Letra == 'C')
        m.add(id("RNTRC"), {cfgTxt("GeralCTE"), cfgTxt("GeralMDFE")}, cfgTxt("RNTRC_"), FormaCfg::Texto,
              QString(), fam, fam, geral,
              cfgTxt("RNTRC - Registro Nacional de Transporte Rodoviário de Carga"));
    // Both NFS-e lists start at position 0, which means lnfsProvedor for the layout and fdNenhum
    // for the description format.
    if (nfse) {
        m.add(id("LayoutNFSe"), g, cfgTxt("LayoutNFSe_"), FormaCfg::Lista, cfgTxt("0"), fam, fam, geral,
              cfgTxt("Layout da NFS-e"), cfgTxt("LayoutNFSe"));
        m.add(id("FormatoDiscr"), g, cfgTxt("FormatoDiscr_"), FormaCfg::Lista, cfgTxt("0"), fam, fam, geral,
              cfgTxt("Formato Discriminação"), cfgTxt("FormatoDiscr"));
    }
}

// The web service keys: state, environment, timeouts and retries, the NFS-e login.
void ChavesDaFamilia::chavesWebService() {
    // The state is stored as its letters, not as a position, so the order of the "Estados" list
    // can change without touching saved files. NFS-e has no such setting.
    if (em("NCM"))
        m.add(id("UF"), ws, cfgTxt("UF_"), FormaCfg::Estado, cfgTxt("SP"), fam, fam, web,
              f.Letra == 'N' ? cfgTxt("Selecione UF de Destino:") : cfgTxt("Selecione UF do Emitente:"));
    // Position 0 is "Produção" and 1 is "Homologação"; with no key stored the company is in
    // production.
    m.add(id("Ambiente"), ws, cfgTxt("Ambiente_"), FormaCfg::Lista, cfgTxt("0"), fam, fam, web,
          cfgTxt("Selecione o Ambiente de Destino"), cfgTxt("Ambiente"));
    m.add(id("Visualizar"), ws, cfgTxt("Visualizar_"), FormaCfg::Booleano, cfgTxt("0"), fam, fam, web,
          cfgTxt("Visualizar Mensagem"));
    // The label alone differs for NFS-e; key, form and default are the same in the four families.
    m.add(id("SalvarSOAP"), ws, cfgTxt("SalvarSOAP_"), FormaCfg::Booleano, cfgTxt("0"), fam, fam, web,
          nfse ? cfgTxt("Salvar Soap") : cfgTxt("Salvar envelope SOAP"));
    // Kept as an integer, so a stored text that is not a number falls back to 5000.
    m.add(id("TimeOut"), ws, cfgTxt("TimeOut_"), FormaCfg::Inteiro, cfgTxt("5000"), fam, fam, web,
          cfgTxt("TimeOut"));
    // Position 5 of the SSLType list is LT_TLSv1_2, the default of CTe and MDFe; NFe and NFSe
    // start at 0, LT_all.
    m.add(id("SSLType"), ws, cfgTxt("SSLType_"), FormaCfg::Lista, em("CM") ? cfgTxt("5") : cfgTxt("0"), fam,
          fam, web, cfgTxt("SSLType"), cfgTxt("SSLType"));
    // Tentativas, Intervalo and Aguardar are text settings: what is typed is stored and read back
    // without a numeric check, so whoever uses them has to convert them.
    m.add(id("Tentativas"), ws, cfgTxt("Tentativas_"), FormaCfg::Texto, cfgTxt("5"), fam, fam, web,
          cfgTxt("Tentativas"));
    m.add(id("Intervalo"), ws, cfgTxt("Intervalo_"), FormaCfg::Texto, cfgTxt("0"), fam, fam, web,
          cfgTxt("Intervalo"));
    m.add(id("Aguardar"), ws, cfgTxt("Aguardar_"), FormaCfg::Texto, cfgTxt("0"), fam, fam, web,
          cfgTxt("Aguardar"));
    m.add(id("AjustarAut"), ws, cfgTxt("AjustarAut_"), FormaCfg::Booleano, cfgTxt("0"), fam, fam, web,
          cfgTxt("Ajustar Automaticamente prop. \"Aguardar\""));
    if (nfse) {
        // The user name is plain text, while the two secrets that follow use the protected form,
        // which ler returns as empty when it cannot open the stored value.
        m.add(id("UserWeb"), ws, cfgTxt("UserWeb_"), FormaCfg::Texto, QString(), fam, fam, web,
              cfgTxt("Usuário"));
        m.add(id("SenhaWeb"), ws, cfgTxt("SenhaWeb_"), FormaCfg::Protegido, QString(), fam, fam, web,
              cfgTxt("Senha"));
        m.add(id("FraseSecWeb"), ws, cfgTxt("FraseSecWeb_"), FormaCfg::Protegido, QString(), fam, fam, web,
              cfgTxt("Frase Secreta"));
    }
}

// The file keys: what is saved, where, and how the folders are split.
void ChavesDaFamilia::chavesArquivos() {
    // The key "Salvar_" is used twice per family: here in the general section for the sent and
    // received files, and under SalvarPastas in the files section for the separate folders.
    // Section and id keep them apart, so neither may move to the other's section.
    m.add(id("SalvarEnvio"), g, cfgTxt("Salvar_"), FormaCfg::Booleano, cfgTxt("1"), fam, fam, arqs,
          f.Letra == 'N' ? cfgTxt("Salvar Arquivos Envio e Resposta")
                         : cfgTxt("Salvar Arquivos de Envio e Resposta"));
    // The section depends on the family: NFe and NFSe keep this folder in the general section, CTe
    // and MDFe in the files section. NFe has no default; the other three get the log folder that
    // padrao puts in place of "@Logs".
    m.add(id("PathSalvar"), em("NS") ? g : arq, cfgTxt("PathSalvar_"), FormaCfg::Texto,
          f.Letra == 'N' ? QString() : cfgTxt("@Logs"), fam, fam, arqs, QString(), QString(),
          SeletorCfg::Pasta);
    m.add(id("SalvarPastas"), arq, cfgTxt("Salvar_"), FormaCfg::Booleano, cfgTxt("0"), fam, fam, arqs,
          cfgTxt("Salvar Arquivos em Pastas Separadas"));
    m.add(id("PastaMensal"), arq, cfgTxt("PastaMensal_"), FormaCfg::Booleano, cfgTxt("0"), fam, fam, arqs,
          cfgTxt("Criar Pastas Mensalmente"));
    m.add(id("AddLiteral"), arq, cfgTxt("AddLiteral_"), FormaCfg::Booleano, cfgTxt("0"), fam, fam, arqs,
          cfgTxt("Adicionar Literal no nome das pastas"));
    // The stem comes from the family row, and the trailing underscore there is what makes the key
    // per company.
    m.add(id("EmissaoPath"), arq, cfgTxt(f.EmissaoPath), FormaCfg::Booleano, cfgTxt("0"), fam, fam, arqs,
          cfgTxt("Salvar Documento pelo campo Data de Emissão"));
    // Events exist as a setting for the three families other than NFS-e; the matching folder,
    // PathEvento, is added further down under the same condition.
    if (em("NCM"))
        m.add(id("SalvarPathEvento"), arq, cfgTxt("SalvarPathEvento_"), FormaCfg::Booleano, cfgTxt("0"), fam,
              fam, arqs, cfgTxt("Salvar Arquivos de Eventos"));
    m.add(id("SepararPorCNPJ"), arq, cfgTxt("SepararPorCNPJ_"), FormaCfg::Booleano, cfgTxt("0"), fam, fam,
          arqs, cfgTxt("Separar Arqs pelo CNPJ do Certificado"));
    if (em("NCM"))
        m.add(id("SepararPorModelo"), arq, cfgTxt("SepararPorModelo_"), FormaCfg::Booleano, cfgTxt("0"), fam,
              fam, arqs, cfgTxt("Separar Arqs pelo Modelo do Documento"));
    // Both the key and the label come from the family row: for CTe they are "PathCTe_" and "Pasta
    // Arquivos CTe".
    m.add(id("PathDoc"), arq, cfgTxt(f.PathDoc), FormaCfg::Texto, QString(), fam, fam, arqs,
          cfgTxt(f.PastaDoc), QString(), SeletorCfg::Pasta);
    // The NF-e folders are split over two conditions so that PathInu, shared with CTe, falls
    // between them. For NFe the order is PathCan, PathCCe, PathInu, PathDPEC, PathEvento.
    if (f.Letra == 'N') {
        m.add(id("PathCan"), arq, cfgTxt("PathCan_"), FormaCfg::Texto, QString(), fam, fam, arqs,
              cfgTxt("Pasta Arquivos Cancelamento"), QString(), SeletorCfg::Pasta);
        m.add(id("PathCCe"), arq, cfgTxt("PathCCe_"), FormaCfg::Texto, QString(), fam, fam, arqs,
              cfgTxt("Pasta Arquivos CC-e - Carta de Correção"), QString(), SeletorCfg::Pasta);
    }
    if (em("NC"))
        m.add(id("PathInu"), arq, cfgTxt("PathInu_"), FormaCfg::Texto, QString(), fam, fam, arqs,
              cfgTxt("Pasta Arquivos Inutilização"), QString(), SeletorCfg::Pasta);
    if (f.Letra == 'N')
        m.add(id("PathDPEC"), arq, cfgTxt("PathDPEC_"), FormaCfg::Texto, QString(), fam, fam, arqs,
              cfgTxt("Pasta Arquivos DPEC"), QString(), SeletorCfg::Pasta);
    if (em("NCM"))
        m.add(id("PathEvento"), arq, cfgTxt("PathEvento_"), FormaCfg::Texto, QString(), fam, fam, arqs,
              cfgTxt("Pasta Arquivos Evento"), QString(), SeletorCfg::Pasta);
    // For CTe the default is the text "@Schemas:CTe.VersaoDF", which ConfigEmpresa::padrao turns
    // into the folder of the version already loaded. The id after the colon must be that of a list
    // setting, or no version name is found. NFe has an empty default.
    if (em("NCM"))
        m.add(id("PathSchemas"), arq, cfgTxt("PathSchemas_"), FormaCfg::Texto,
              f.Letra == 'N' ? QString() : cfgTxt("@Schemas:") + id("VersaoDF"), fam, fam, arqs,
              f.Letra == 'N' ? cfgTxt("Diretórios com os arquivos XSD(Schemas)")
                             : cfgTxt("Pasta arquivos XSD (Schemas)"),
              QString(), SeletorCfg::Pasta);
    // NFS-e reuses the name PathSchemas with another section, an empty default and no version
    // behind it. The condition above excludes the letter S, so the id "NFSe.PathSchemas" is still
    // added once.
    if (nfse) {
        m.add(id("PathSchemas"), g, cfgTxt("PathSchemas_"), FormaCfg::Texto, QString(), fam, fam, arqs,
              cfgTxt("Schemas do Provedor:"), QString(), SeletorCfg::Pasta);
        m.add(id("PathINI"), g, cfgTxt("PathINI_"), FormaCfg::Texto, QString(), fam, fam, arqs,
              cfgTxt("Arquivos INI:"), QString(), SeletorCfg::Pasta);
    }
}

// The auxiliary document keys: orientation, logos and the report files.
void ChavesDaFamilia::chavesAuxiliar() {
    // The label is the name of the document itself ("DANFE", "DACTE", "DANFSE"), taken from the
    // section name; MDFe shows "Orientação" instead. Position 0 is "Retrato".
    m.add(id("Tipo"), da, cfgTxt("Tipo_"), FormaCfg::Lista, cfgTxt("0"), fam, fam, aux,
          f.Letra == 'M' ? cfgTxt("Orientação") : cfgTxt(f.Danfe), cfgTxt("Orientacao"));
    // With two sections the logo is written to both and read from the last, DANFSE, so a change
    // made by hand in GeralNFSE alone is not seen and is overwritten at the next save.
    if (nfse) {
        // The town hall's logo is kept in the general and the auxiliary-document sections.
        m.add(id("LogoMarca"), {cfgTxt("GeralNFSE"), cfgTxt("DANFSE")}, cfgTxt("LogoMarca_"), FormaCfg::Texto,
              QString(), fam, fam, aux, cfgTxt("Logo Marca da Prefeitura"), QString(), SeletorCfg::LogoBmp);
        m.add(id("PrestLogo"), g, cfgTxt("PrestLogo_"), FormaCfg::Texto, QString(), fam, fam, aux,
              cfgTxt("Logo Marca do Prestador de Serviços"), QString(), SeletorCfg::LogoBmp);
        m.add(id("Prefeitura"), g, cfgTxt("Prefeitura_"), FormaCfg::Texto, QString(), fam, fam, aux,
              cfgTxt("Prefeitura"));
        // This stem ends in an underscore, so each company has its own NFS-e report file, unlike
        // the entries of the other families below.
        m.add(id("FasFile"), fast, cfgTxt("FasFile_"), FormaCfg::Texto, QString(), fam, fam, aux,
              cfgTxt("Fast File"), QString(), SeletorCfg::Fr3);
    } else {
        // The picture chooser differs: NFe offers bitmaps through LogoBmp, CTe and MDFe use
        // LogoImagem.
        m.add(id("LogoMarca"), da, cfgTxt("LogoMarca_"), FormaCfg::Texto, QString(), fam, fam, aux,
              cfgTxt("Logo Marca"), QString(), f.Letra == 'N' ? SeletorCfg::LogoBmp : SeletorCfg::LogoImagem);
        // Without the closing underscore, the two report files are shared by every company of the
        // installation: saving them for one company changes them for all. Adding the underscore
        // would make the stored values unreachable under their present names.
        m.add(id("FasFile"), fast, cfgTxt("FasFile"), FormaCfg::Texto, QString(), fam, fam, aux,
              cfgTxt("Fast File"), QString(), SeletorCfg::Fr3);
        m.add(id("FasFileEvento"), fast, cfgTxt("FasFileEvento"), FormaCfg::Texto, QString(), fam, fam, aux,
              cfgTxt("Fast File Evento"), QString(), SeletorCfg::Fr3);
    }
}

// The e-mail keys: the SMTP server, its login and the message sent.
void ChavesDaFamilia::chavesEmail() {
    // The server settings have no default, so a company never configured reads empty texts here,
    // not a guessed server.
    m.add(id("Host"), mail, cfgTxt("Host_"), FormaCfg::Texto, QString(), fam, fam, email,
          cfgTxt("Servidor SMTP"));
    // The port is text, so an empty field stays empty instead of becoming 0.
    m.add(id("Port"), mail, cfgTxt("Port_"), FormaCfg::Texto, QString(), fam, fam, email, cfgTxt("Porta"));
    m.add(id("User"), mail, cfgTxt("User_"), FormaCfg::Texto, QString(), fam, fam, email, cfgTxt("Usuário"));
    // Protected form: written through WriteProtectedString and never as clear text by gravar.
    m.add(id("Pass"), mail, cfgTxt("Pass_"), FormaCfg::Protegido, QString(), fam, fam, email,
          cfgTxt("Senha"));
    if (nfse)
        m.add(id("Remetente"), mail, cfgTxt("Remetente_"), FormaCfg::Texto, QString(), fam, fam, email,
              cfgTxt("Nome do Remetente:"));
    m.add(id("Assunto"), mail, cfgTxt("Assunto_"), FormaCfg::Texto, QString(), fam, fam, email,
          nfse ? cfgTxt("Assunto do email enviado") : cfgTxt("Assunto"));
    // SSL and TLS are independent flags; this table does not prevent both from being set.
    m.add(id("SSL"), mail, cfgTxt("SSL_"), FormaCfg::Booleano, cfgTxt("0"), fam, fam, email,
          cfgTxt("SMTP exige conexão segura - SSL"));
    m.add(id("TLS"), mail, cfgTxt("TLS_"), FormaCfg::Booleano, cfgTxt("0"), fam, fam, email,
          cfgTxt("SMTP exige conexão - TLS"));
    // The memo form goes through ReadMemo and WriteMemo, and a default given here would have no
    // effect because ler ignores it.
    m.add(id("Mensagem"), mail, cfgTxt("Mensagem_"), FormaCfg::Memo, QString(), fam, fam, email,
          nfse ? cfgTxt("Mensagem do Email:") : cfgTxt("Mensagem"));
}

// The general keys go first because the version among them must be loaded before the schema folder
// among the file keys.
void familiaCfg(MontaChaves& m, const FamiliaCfg& f) {
    ChavesDaFamilia c(m, f);
    c.chavesGerais();
    c.chavesWebService();
    c.chavesArquivos();
    c.chavesAuxiliar();
    c.chavesEmail();
}

// Shared settings whose pages belong to the device registers; this layer keeps every one of them.
struct ChaveCompartilhada {
    // No Chave in the table below ends in an underscore, so NomeChave leaves them unchanged and
    // the whole installation shares one value.
    const char *Id, *Secao, *Chave;
    FormaCfg Forma;
    const char *Padrao, *Etapa;
};

// The step is not always the section's name: the Rede rows and the two CSC rows of Geral are saved
// with SAT, the Aplicacao rows with TEF, and SAT.Imprimir2viasGeral with Impressoras.
// CarregarEtapa and GravarEtapa go by the step, so moving a row to another step changes when it is
// saved. The Lista rows have no list name; they hold a bare position that the owning page has to
// interpret.
const ChaveCompartilhada kCompartilhadasCfg[] = {
    {"SAT.Modelo", "SAT", "Modelo", FormaCfg::Lista, "0", "SAT"},
    {"SAT.ArqLog", "SAT", "ArqLog", FormaCfg::Texto, "RUVeSAT.log", "SAT"},
    {"SAT.NomeDLL", "SAT", "NomeDLL", FormaCfg::Texto, "libsat.so", "SAT"},
    {"SAT.CodigoAtivacao", "SAT", "CodigoAtivacao", FormaCfg::Protegido, "", "SAT"},
    {"SAT.CodigoUF", "SAT", "CodigoUF", FormaCfg::Texto, "35", "SAT"},
    {"SAT.NumeroCaixa", "SAT", "NumeroCaixa", FormaCfg::Inteiro, "1", "SAT"},
    {"SAT.Ambiente", "SAT", "Ambiente", FormaCfg::Lista, "1", "SAT"},
    {"SAT.PaginaDeCodigo", "SAT", "PaginaDeCodigo", FormaCfg::Inteiro, "0", "SAT"},
    {"SAT.versaoDadosEnt", "SAT", "versaoDadosEnt", FormaCfg::Decimal, "0.07", "SAT"},
    {"SAT.FormatarXML", "SAT", "FormatarXML", FormaCfg::Booleano, "1", "SAT"},
    {"SAT.UtilizarNFCE", "SAT", "UtilizarNFCE", FormaCfg::Booleano, "0", "SAT"},
    {"SAT.ImprimirEmissao", "SAT", "ImprimirEmissao", FormaCfg::Booleano, "1", "SAT"},
    {"SAT.Imprimir2vias", "SAT", "Imprimir2vias", FormaCfg::Booleano, "0", "SAT"},
    {"Geral.IdCSC", "Geral", "IdCSC", FormaCfg::Texto, "", "SAT"},
    {"Geral.CSC", "Geral", "CSC", FormaCfg::Protegido, "", "SAT"},
    {"Rede.tipoInter", "Rede", "tipoInter", FormaCfg::Lista, "0", "SAT"},
    {"Rede.tipoLan", "Rede", "tipoLan", FormaCfg::Lista, "0", "SAT"},
    {"Rede.SSID", "Rede", "SSID", FormaCfg::Texto, "", "SAT"},
    {"Rede.seg", "Rede", "seg", FormaCfg::Lista, "0", "SAT"},
    {"Rede.codigo", "Rede", "codigo", FormaCfg::Protegido, "", "SAT"},
    {"Rede.lanIP", "Rede", "lanIP", FormaCfg::Texto, "", "SAT"},
    {"Rede.lanMask", "Rede", "lanMask", FormaCfg::Texto, "", "SAT"},
    {"Rede.lanGW", "Rede", "lanGW", FormaCfg::Texto, "", "SAT"},
    {"Rede.lanDNS1", "Rede", "lanDNS1", FormaCfg::Texto, "", "SAT"},
    {"Rede.lanDNS2", "Rede", "lanDNS2", FormaCfg::Texto, "", "SAT"},
    {"Rede.usuario", "Rede", "usuario", FormaCfg::Texto, "", "SAT"},
    {"Rede.senha", "Rede", "senha", FormaCfg::Protegido, "", "SAT"},
    {"Rede.proxy", "Rede", "proxy", FormaCfg::Lista, "0", "SAT"},
    {"Rede.proxy_ip", "Rede", "proxy_ip", FormaCfg::Texto, "", "SAT"},
    {"Rede.proxy_porta", "Rede", "proxy_porta", FormaCfg::Inteiro, "0", "SAT"},
    {"Rede.proxy_user", "Rede", "proxy_user", FormaCfg::Texto, "", "SAT"},
    {"Rede.proxy_senha", "Rede", "proxy_senha", FormaCfg::Protegido, "", "SAT"},
    {"TEF.GP", "TEF", "GP", FormaCfg::Lista, "0", "TEF"},
    {"TEF.Log", "TEF", "Log", FormaCfg::Texto, "", "TEF"},
    {"TEF.MaxCartoes", "TEF", "MaxCartoes", FormaCfg::Inteiro, "0", "TEF"},
    {"TEF.TrocoMaximo", "TEF", "TrocoMaximo", FormaCfg::Decimal, "0", "TEF"},
    {"TEF.ImprimirViaReduzida", "TEF", "ImprimirViaReduzida", FormaCfg::Booleano, "0", "TEF"},
    {"TEF.MultiplosCartoes", "TEF", "MultiplosCartoes", FormaCfg::Booleano, "0", "TEF"},
    {"TEF.QRCode", "TEF", "QRCode", FormaCfg::Lista, "1", "TEF"},
    {"TEF.SuportaDesconto", "TEF", "SuportaDesconto", FormaCfg::Booleano, "0", "TEF"},
    {"TEF.SuportaSaque", "TEF", "SuportaSaque", FormaCfg::Booleano, "0", "TEF"},
    {"TEF.SuportaReajusteValor", "TEF", "SuportaReajusteValor", FormaCfg::Booleano, "0", "TEF"},
    {"Aplicacao.RazaoSocial", "Aplicacao", "RazaoSocial", FormaCfg::Texto, "VAVAZAR AVIZ", "TEF"},
    {"Aplicacao.Registro", "Aplicacao", "Registro", FormaCfg::Texto, "", "TEF"},
    {"Aplicacao.Nome", "Aplicacao", "Nome", FormaCfg::Texto, "TEFDemoNF", "TEF"},
    {"Aplicacao.Versao", "Aplicacao", "Versao", FormaCfg::Texto, "1.0", "TEF"},
    {"SAT.Imprimir2viasGeral", "SAT", "Imprimir2viasGeral", FormaCfg::Booleano, "0", "Impressoras"},
    {"Fortes.UsarFortes", "Fortes", "UsarFortes", FormaCfg::Booleano, "1", "Impressoras"},
    {"Fortes.Largura", "Fortes", "Largura", FormaCfg::Inteiro, "80", "Impressoras"},
    {"Fortes.MargemTopo", "Fortes", "MargemTopo", FormaCfg::Inteiro, "2", "Impressoras"},
    {"Fortes.MargemFundo", "Fortes", "MargemFundo", FormaCfg::Inteiro, "4", "Impressoras"},
    {"Fortes.MargemEsquerda", "Fortes", "MargemEsquerda", FormaCfg::Inteiro, "2", "Impressoras"},
    {"Fortes.MargemDireita", "Fortes", "MargemDireita", FormaCfg::Inteiro, "2", "Impressoras"},
    {"Fortes.Preview", "Fortes", "Preview", FormaCfg::Booleano, "1", "Impressoras"},
    {"Printer.Name", "Printer", "Name", FormaCfg::Texto, "", "Impressoras"},
    {"Printer.ImprimirItemUmaLinha", "Printer", "ImprimirItemUmaLinha", FormaCfg::Booleano, "0",
     "Impressoras"},
    {"Printer.ImprimeDescAcres", "Printer", "ImprimeDescAcres", FormaCfg::Booleano, "0", "Impressoras"},
    {"Printer.LogoLateral", "Printer", "LogoLateral", FormaCfg::Booleano, "0", "Impressoras"},
    {"Printer.QRCodeLateral", "Printer", "QRCodeLateral", FormaCfg::Booleano, "0", "Impressoras"},
    {"EscPos.ImprimirChaveUmaLinha", "EscPos", "ImprimirChaveUmaLinha", FormaCfg::Booleano, "0",
     "Impressoras"},
};

// Gives three printers the same set of keys, told apart by section and id prefix:
// "PosPrinter.Modelo", "PosPrinter2.Modelo" and "PosPrinter3.Modelo" each store "Modelo" in their
// own section.
void impressorasCfg(MontaChaves& m) {
    for (const char* secao : {"PosPrinter", "PosPrinter2", "PosPrinter3"}) {
        const QString s = cfgTxt(secao);
        const QString p = s + QLatin1Char('.');
        // The three empty arguments are page, inner page and label: these settings have no field
        // on the company pages.
        m.add(p + cfgTxt("Modelo"), {s}, cfgTxt("Modelo"), FormaCfg::Lista, cfgTxt("0"),
              cfgTxt("Impressoras"), {}, {}, {});
        m.add(p + cfgTxt("Porta"), {s}, cfgTxt("Porta"), FormaCfg::Texto, QString(), cfgTxt("Impressoras"),
              {}, {}, {});
        // Stored as a position here, while SAT.PaginaDeCodigo is an integer; both forms are
        // written with WriteInteger and read the same way.
        m.add(p + cfgTxt("PaginaDeCodigo"), {s}, cfgTxt("PaginaDeCodigo"), FormaCfg::Lista, cfgTxt("0"),
              cfgTxt("Impressoras"), {}, {}, {});
        m.add(p + cfgTxt("ParamsString"), {s}, cfgTxt("ParamsString"), FormaCfg::Texto, QString(),
              cfgTxt("Impressoras"), {}, {}, {});
        // The three integer settings of each printer fall back to 48, 0 and 21 when the stored
        // text is not a number.
        m.add(p + cfgTxt("Colunas"), {s}, cfgTxt("Colunas"), FormaCfg::Inteiro, cfgTxt("48"),
              cfgTxt("Impressoras"), {}, {}, {});
        m.add(p + cfgTxt("EspacoLinhas"), {s}, cfgTxt("EspacoLinhas"), FormaCfg::Inteiro, cfgTxt("0"),
              cfgTxt("Impressoras"), {}, {}, {});
        m.add(p + cfgTxt("LinhasEntreCupons"), {s}, cfgTxt("LinhasEntreCupons"), FormaCfg::Inteiro,
              cfgTxt("21"), cfgTxt("Impressoras"), {}, {}, {});
        // The first printer has no OrigemProduto, so looking up "PosPrinter.OrigemProduto" with
        // AcharChaveConfig gives a null pointer.
        if (s != QLatin1String("PosPrinter"))
            m.add(p + cfgTxt("OrigemProduto"), {s}, cfgTxt("OrigemProduto"), FormaCfg::Texto, QString(),
                  cfgTxt("Impressoras"), {}, {}, {});
    }
}

// The order of the calls is the order of the table. Entries of one step need not be adjacent,
// since the steps pick theirs by name.
std::vector<ChaveConfig> montarChavesCfg() {
    MontaChaves m;
    const QString cert = cfgTxt("Certificado"), pag = cfgTxt("Certificado Digital");
    // The four library choices start at position 0, the "None" entry of each list: libNone,
    // cryNone, httpNone and xsNone.
    m.add(cfgTxt("Certificado.SSLLib"), {cert}, cfgTxt("SSLLib_"), FormaCfg::Lista, cfgTxt("0"), cert, pag,
          {}, cfgTxt("SSLLib"), cfgTxt("SSLLib"));
    m.add(cfgTxt("Certificado.CryptLib"), {cert}, cfgTxt("CryptLib_"), FormaCfg::Lista, cfgTxt("0"), cert,
          pag, {}, cfgTxt("CryptLib"), cfgTxt("CryptLib"));
    m.add(cfgTxt("Certificado.HttpLib"), {cert}, cfgTxt("HttpLib_"), FormaCfg::Lista, cfgTxt("0"), cert, pag,
          {}, cfgTxt("HttpLib"), cfgTxt("HttpLib"));
    // The key is spelled "XmlSignLib_" but the list "XMLSignLib"; lookup is case-sensitive, so the
    // list name must match ListaConfig exactly.
    m.add(cfgTxt("Certificado.XmlSignLib"), {cert}, cfgTxt("XmlSignLib_"), FormaCfg::Lista, cfgTxt("0"), cert,
          pag, {}, cfgTxt("XMLSignLib"), cfgTxt("XMLSignLib"));
    // ConferirCertificado looks up this id and "Certificado.Senha" by their text. If this one were
    // renamed here alone, the path would read as empty and the check would pass without opening
    // any file.
    m.add(cfgTxt("Certificado.Caminho"), {cert}, cfgTxt("Caminho_"), FormaCfg::Texto, QString(), cert, pag,
          {}, cfgTxt("Caminho"), QString(), SeletorCfg::Pfx);
    m.add(cfgTxt("Certificado.Senha"), {cert}, cfgTxt("Senha_"), FormaCfg::Protegido, QString(), cert, pag,
          {}, cfgTxt("Senha"));
    m.add(cfgTxt("Certificado.NumSerie"), {cert}, cfgTxt("NumSerie_"), FormaCfg::Texto, QString(), cert, pag,
          {}, cfgTxt("Número de Série"));
    // Row 0 is NFe; the proxy entries come right after it because they belong to the same step.
    familiaCfg(m, kFamiliasCfg[0]);
    // The proxy is saved with the NF-e settings.
    const QString px = cfgTxt("Proxy");
    // The step is "NFe" but the page is "Proxy". A step named after the page would be skipped by
    // Carregar and Gravar, because EtapasCarga does not list it.
    m.add(cfgTxt("Proxy.Host"), {px}, cfgTxt("Host_"), FormaCfg::Texto, QString(), cfgTxt("NFe"), px, {},
          cfgTxt("Host"));
    m.add(cfgTxt("Proxy.Porta"), {px}, cfgTxt("Porta_"), FormaCfg::Texto, QString(), cfgTxt("NFe"), px, {},
          cfgTxt("Porta"));
    m.add(cfgTxt("Proxy.User"), {px}, cfgTxt("User_"), FormaCfg::Texto, QString(), cfgTxt("NFe"), px, {},
          cfgTxt("Usuário"));
    m.add(cfgTxt("Proxy.Pass"), {px}, cfgTxt("Pass_"), FormaCfg::Protegido, QString(), cfgTxt("NFe"), px, {},
          cfgTxt("Senha"));
    // Rows 1 to 3 are CTe, MDFe and NFSe, in the order of the steps in EtapasCarga.
    familiaCfg(m, kFamiliasCfg[1]);
    familiaCfg(m, kFamiliasCfg[2]);
    familiaCfg(m, kFamiliasCfg[3]);
    // Pages and labels stay empty, which marks these settings as edited elsewhere; they are loaded
    // and saved like the rest.
    for (const ChaveCompartilhada& c : kCompartilhadasCfg)
        m.add(cfgTxt(c.Id), {cfgTxt(c.Secao)}, cfgTxt(c.Chave), c.Forma, cfgTxt(c.Padrao), cfgTxt(c.Etapa),
              {}, {}, {});
    impressorasCfg(m);
    return m.v;
}

} // namespace

// Built at the first call and never changed afterwards, so references and pointers to its elements
// stay valid for the rest of the program.
const std::vector<ChaveConfig>& ChavesConfig() {
    static const std::vector<ChaveConfig> chaves = montarChavesCfg();
    return chaves;
}

// The index points into the static table and is built once from it. An unknown id gives a null
// pointer, which callers must test. Ids have to be unique: with a repeated one the later entry
// would replace the earlier in the index, while loading and saving would still visit both.
const ChaveConfig* AcharChaveConfig(const QString& id) {
    static const QHash<QString, const ChaveConfig*> indice = [] {
        QHash<QString, const ChaveConfig*> h;
        for (const ChaveConfig& c : ChavesConfig())
            h.insert(c.Id, &c);
        return h;
    }();
    return indice.value(id);
}

// The ini file keeps positions, so the order of a list must not change and a new option goes at
// its end. Inserting one before "ve400" in VersaoCTe would turn every stored 2 into another
// layout. "Estados" is the exception, as its setting stores the text.
QStringList ListaConfig(const QString& nome) {
    static const QHash<QString, QStringList> listas = {
        {cfgTxt("SSLType"),
         {cfgTxt("LT_all"), cfgTxt("LT_SSLv2"), cfgTxt("LT_SSLv3"), cfgTxt("LT_TLSv1"), cfgTxt("LT_TLSv1_1"),
          cfgTxt("LT_TLSv1_2"), cfgTxt("LT_TLSv1_3"), cfgTxt("LT_SSHv2")}},
        {cfgTxt("FormaEmissao"),
         {cfgTxt("teNormal"), cfgTxt("teContingencia"), cfgTxt("teSCAN"), cfgTxt("teDPEC"), cfgTxt("teFSDA"),
          cfgTxt("teSVCAN"), cfgTxt("teSVCRS"), cfgTxt("teSVCSP"), cfgTxt("teOffLine")}},
        {cfgTxt("ModeloNFe"), {cfgTxt("moNFe"), cfgTxt("moNFCe")}},
        {cfgTxt("VersaoNFe"), {cfgTxt("ve200"), cfgTxt("ve300"), cfgTxt("ve310"), cfgTxt("ve400")}},
        {cfgTxt("ModeloCTe"), {cfgTxt("moCTe"), cfgTxt("moGTVe"), cfgTxt("moCTeOS"), cfgTxt("moCTeSimp")}},
        {cfgTxt("VersaoCTe"), {cfgTxt("ve200"), cfgTxt("ve300"), cfgTxt("ve400")}},
        {cfgTxt("VersaoMDFe"), {cfgTxt("ve100"), cfgTxt("ve300")}},
        {cfgTxt("LayoutNFSe"),
         {cfgTxt("lnfsProvedor"), cfgTxt("lnfsPadraoNacionalv1"), cfgTxt("lnfsPadraoNacionalv101")}},
        {cfgTxt("FormatoDiscr"),
         {cfgTxt("fdNenhum"), cfgTxt("fdConsolidado"), cfgTxt("fdTabulado"), cfgTxt("fdJson")}},
        {cfgTxt("Estados"),
         {cfgTxt("AC"), cfgTxt("AL"), cfgTxt("AP"), cfgTxt("AM"), cfgTxt("BA"), cfgTxt("CE"), cfgTxt("DF"),
          cfgTxt("ES"), cfgTxt("GO"), cfgTxt("MA"), cfgTxt("MT"), cfgTxt("MS"), cfgTxt("MG"), cfgTxt("PA"),
          cfgTxt("PB"), cfgTxt("PR"), cfgTxt("PE"), cfgTxt("PI"), cfgTxt("RJ"), cfgTxt("RN"), cfgTxt("RS"),
          cfgTxt("RO"), cfgTxt("RR"), cfgTxt("SC"), cfgTxt("SP"), cfgTxt("SE"), cfgTxt("TO")}},
        {cfgTxt("SSLLib"),
         {cfgTxt("libNone"), cfgTxt("libOpenSSL"), cfgTxt("libCapicom"), cfgTxt("libCapicomDelphiSoap"),
          cfgTxt("libWinCrypt"), cfgTxt("libCustom")}},
        {cfgTxt("CryptLib"),
         {cfgTxt("cryNone"), cfgTxt("cryOpenSSL"), cfgTxt("cryCapicom"), cfgTxt("cryWinCrypt")}},
        {cfgTxt("HttpLib"),
         {cfgTxt("httpNone"), cfgTxt("httpWinINet"), cfgTxt("httpWinHttp"), cfgTxt("httpOpenSSL"),
          cfgTxt("httpIndy")}},
        {cfgTxt("XMLSignLib"),
         {cfgTxt("xsNone"), cfgTxt("xsXmlSec"), cfgTxt("xsMsXml"), cfgTxt("xsMsXmlCapicom"),
          cfgTxt("xsLibXml2")}},
        {cfgTxt("Regime"),
         {cfgTxt("Simples Nacional"), cfgTxt("Simples Nacional, excesso sublimite de receita bruta"),
          cfgTxt("Regime Normal")}},
        {cfgTxt("Ambiente"), {cfgTxt("Produção"), cfgTxt("Homologação")}},
        {cfgTxt("Orientacao"), {cfgTxt("Retrato"), cfgTxt("Paisagem")}},
    };
    // An unknown or empty name gives an empty list; padrao then finds no version name for the
    // position it holds.
    return listas.value(nome);
}

// Translates for display only. Several options share a text, such as libNone and cryNone with
// "Nenhuma", so a shown text cannot be turned back into its option without knowing the list.
QString TextoOpcaoConfig(const QString& opcao) {
    static const QHash<QString, QString> textos = {
        {cfgTxt("LT_all"), cfgTxt("Todos")},
        {cfgTxt("LT_SSLv2"), cfgTxt("SSL 2")},
        {cfgTxt("LT_SSLv3"), cfgTxt("SSL 3")},
        {cfgTxt("LT_TLSv1"), cfgTxt("TLS 1.0")},
        {cfgTxt("LT_TLSv1_1"), cfgTxt("TLS 1.1")},
        {cfgTxt("LT_TLSv1_2"), cfgTxt("TLS 1.2")},
        {cfgTxt("LT_TLSv1_3"), cfgTxt("TLS 1.3")},
        {cfgTxt("LT_SSHv2"), cfgTxt("SSH 2")},
        {cfgTxt("teNormal"), cfgTxt("Normal")},
        {cfgTxt("teContingencia"), cfgTxt("Contingência em formulário de segurança")},
        {cfgTxt("teSCAN"), cfgTxt("Contingência SCAN")},
        {cfgTxt("teDPEC"), cfgTxt("Contingência DPEC")},
        {cfgTxt("teFSDA"), cfgTxt("Contingência FS-DA")},
        {cfgTxt("teSVCAN"), cfgTxt("Contingência SVC-AN")},
        {cfgTxt("teSVCRS"), cfgTxt("Contingência SVC-RS")},
        {cfgTxt("teSVCSP"), cfgTxt("Contingência SVC-SP")},
        {cfgTxt("teOffLine"), cfgTxt("Contingência off-line")},
        {cfgTxt("moNFe"), cfgTxt("NF-e (modelo 55)")},
        {cfgTxt("moNFCe"), cfgTxt("NFC-e (modelo 65)")},
        {cfgTxt("moCTe"), cfgTxt("CT-e (modelo 57)")},
        {cfgTxt("moGTVe"), cfgTxt("GTV-e (modelo 64)")},
        {cfgTxt("moCTeOS"), cfgTxt("CT-e OS (modelo 67)")},
        {cfgTxt("moCTeSimp"), cfgTxt("CT-e Simplificado")},
        {cfgTxt("ve100"), cfgTxt("1.00")},
        {cfgTxt("ve200"), cfgTxt("2.00")},
        {cfgTxt("ve300"), cfgTxt("3.00")},
        {cfgTxt("ve310"), cfgTxt("3.10")},
        {cfgTxt("ve400"), cfgTxt("4.00")},
        {cfgTxt("lnfsProvedor"), cfgTxt("Layout do provedor do município")},
        {cfgTxt("lnfsPadraoNacionalv1"), cfgTxt("Padrão Nacional 1.00")},
        {cfgTxt("lnfsPadraoNacionalv101"), cfgTxt("Padrão Nacional 1.01")},
        {cfgTxt("fdNenhum"), cfgTxt("Nenhum")},
        {cfgTxt("fdConsolidado"), cfgTxt("Consolidado")},
        {cfgTxt("fdTabulado"), cfgTxt("Tabulado")},
        {cfgTxt("fdJson"), cfgTxt("JSON")},
        {cfgTxt("libNone"), cfgTxt("Nenhuma")},
        {cfgTxt("libOpenSSL"), cfgTxt("OpenSSL")},
        {cfgTxt("libCapicom"), cfgTxt("Capicom (só Windows)")},
        {cfgTxt("libCapicomDelphiSoap"), cfgTxt("Capicom com SOAP (só Windows)")},
        {cfgTxt("libWinCrypt"), cfgTxt("WinCrypt (só Windows)")},
        {cfgTxt("libCustom"), cfgTxt("Personalizada")},
        {cfgTxt("cryNone"), cfgTxt("Nenhuma")},
        {cfgTxt("cryOpenSSL"), cfgTxt("OpenSSL")},
        {cfgTxt("cryCapicom"), cfgTxt("Capicom (só Windows)")},
        {cfgTxt("cryWinCrypt"), cfgTxt("WinCrypt (só Windows)")},
        {cfgTxt("httpNone"), cfgTxt("Nenhuma")},
        {cfgTxt("httpWinINet"), cfgTxt("WinINet (só Windows)")},
        {cfgTxt("httpWinHttp"), cfgTxt("WinHTTP (só Windows)")},
        {cfgTxt("httpOpenSSL"), cfgTxt("OpenSSL")},
        {cfgTxt("httpIndy"), cfgTxt("Indy (só Windows)")},
        {cfgTxt("xsNone"), cfgTxt("Nenhuma")},
        {cfgTxt("xsXmlSec"), cfgTxt("XMLSec")},
        {cfgTxt("xsMsXml"), cfgTxt("MSXML (só Windows)")},
        {cfgTxt("xsMsXmlCapicom"), cfgTxt("MSXML com Capicom (só Windows)")},
        {cfgTxt("xsLibXml2"), cfgTxt("LibXml2")},
    };
    // An option without an entry is returned as it came: "Retrato", "Produção" and the state
    // letters pass through unchanged.
    return textos.value(opcao, opcao);
}

// Carregar visits only the steps named here, so a setting whose Etapa is missing from this list is
// neither loaded nor saved by a full pass.
QStringList EtapasCarga() {
    return {cfgTxt("Certificado"), cfgTxt("NFe"), cfgTxt("CTe"), cfgTxt("MDFe"),
            cfgTxt("NFSe"),        cfgTxt("TEF"), cfgTxt("SAT"), cfgTxt("Impressoras")};
}

// Saving follows the loading order, so Gravar covers exactly the steps that Carregar filled and no
// step is written from an empty map.
QStringList EtapasGravacao() {
    return EtapasCarga();
}

} // namespace talvex::registers
