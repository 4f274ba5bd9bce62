# The official schema packages are program data: each executable that validates documents gets them in the
# folder its schema settings name by default, Schemas/<family> beside it.

# Package in resources/schemas, then its folder under Schemas/. The current package of a family sits in the
# family folder itself; earlier ones stay selectable in a subfolder of their own name. A package may be placed
# under several folders.
set(TALVEX_SCHEMA_PLACES
    nfe/PL_010_V1.30 NFe
    nfe/PL_009_V4    NFe/PL_009_V4
    cte/PL_CTe_400 CTe
    cte/PL_CTe_300a_NT2022.001 CTe/PL_CTe_300a_NT2022.001
    mdfe/PL_MDFe_300b_NT012025_1.03 MDFe
    mdfe/PL_MDFeDistDFe_100 MDFe/PL_MDFeDistDFe_100
    nfse/ABRASF ABRASF
    nfse/nacional/v1.00 PadraoNacional/1.00
    nfse/nacional/v1.01 PadraoNacional/1.01
    # The municipal providers: each reads <provider>/<version>/ (the provider's name as the city table writes it)
    # and, there, the file names its configuration gives; a provider that keeps the ABRASF messages of its
    # version reads that ABRASF folder. A provider with no row has no schema here and says which file is missing.
    nfse/BHISS BHISS/1.00
    nfse/BHISS CIGA/1.00
    nfse/ABRASF/1.00 geNFe/1.00
    nfse/EGOVERNE ISSCuritiba/1.00
    nfse/LEXSOM Lexsom/1.00
    nfse/SALVADOR_BA ISSSalvador/1.00
    nfse/ABRASF/1.00 GovBR/1.00
    nfse/METROPOLIS MetropolisWeb/1.00
    nfse/BHISS Horus/1.00
    nfse/ADM_SISTEMAS Adm/2.01
    nfse/ACTCON Actcon/2.01/Homologacao
    nfse/ACTCON Actcon/2.01/Producao
    nfse/ACTCON Actcon/2.02/Homologacao
    nfse/ACTCON Actcon/2.02/Producao
    nfse/ABRASF/2.03 ADPM/2.03
    nfse/ABRASF/2.03 DeISS/2.03
    nfse/ABRASF/2.03 Citta/2.03
    nfse/ABRASF/2.01 Coplan/2.01
    nfse/DESENVOLVECIDADE Desenvolve/2.03
    nfse/E_RECEITA eReceita/2.02
    nfse/ABRASF/2.01 ISSCamacari/2.01
    nfse/ABRASF/2.01 ISSPortoVelho/2.00
    nfse/ABRASF/2.01 Prodata/2.01
    nfse/ABRASF/2.04 PRODAUB/2.04
    nfse/ABRASF/2.02 Virtual/2.02
    nfse/ABACO Abaco/1.00
    nfse/ABRASF/2.04 Abaco/2.04
    nfse/ISSNET ISSNet/1.00
    nfse/BETHA Betha/2.02
    nfse/BETHA Betha/1.00
    nfse/PUBLICA Publica/1.00
    nfse/ISSNET ISSNet/2.04
    nfse/ABRASF/2.01 ABase/2.01
    nfse/CENTI Centi/2.02
    nfse/ABRASF/2.02 Elmar/2.02
    nfse/ABRASF/2.01 ISSe/2.01
    nfse/VITORIA_ES ISSVitoria/2.01
    nfse/ABRASF/2.01 Link3/2.00
    nfse/ABRASF/2.02 GestaoISS/2.02
    nfse/GOVDIGITAL GovDigital/2.00
    nfse/GOVDIGITAL GovDigital/2.01
    nfse/ABRASF/1.00 Kalana/1.00
    nfse/GINFES_SJP ISSSJP/1.00
    nfse/GINFES_V03 Ginfes/1.00
    nfse/ABRASF/1.00 DBSeller/1.00
    nfse/ABRASF/1.00 Contass/1.00
    nfse/CARIOCA ISSRecife/1.00
    nfse/CARIOCA ISSRio/1.00
    nfse/ABRASF/2.03 Isaneto/2.03
    nfse/ABRASF/2.01 NEAInformatica/2.00
    nfse/ISSONLINE4R Sistemas4R/2.00
    nfse/ABRASF/2.02 SysISS/2.02
    nfse/ABRASF/2.01 SystemPro/2.01
    nfse/ABRASF/2.02 AEG/2.02
    nfse/AVMB_ASTEN Asten/2.02
    nfse/ABRASF/2.02 DataSmart/2.02
    nfse/ELOTECH EloTech/2.03
    nfse/FIORILLI Fiorilli/2.00
    nfse/DSF/SJCSP DSF/1.00
    nfse/DSF ISSDSF/1.00
    nfse/DSF ISSCampinas/1.00
    nfse/DSF Siat/1.00
    nfse/DSF Siat/1.01
    nfse/ABRASF/2.03 ISSLegal/2.03
    nfse/ABRASF/2.01 Saatri/2.01
    nfse/ABRASF/2.03 Saatri/2.03
    nfse/SAFEWEB SafeWeb/2.00
    nfse/ABRASF/2.03 SSInformatica/2.03
    nfse/ABRASF/2.04 TcheInfo/2.04
    nfse/TRIBUTUS Tributus/2.04
    nfse/SH3 SH3/2.00
    nfse/ABRASF/2.04 Sintese/2.04
    nfse/ABRASF/2.03 SigCorp/2.03
    nfse/ABRASF/2.01 Sigep/1.01
    nfse/PROPRIOJOINVILLESC ISSJoinville/2.04/Homologacao
    nfse/PROPRIOJOINVILLESC ISSJoinville/2.04/Producao
    nfse/MEGASOFT MegaSoft/1.00
    nfse/SISPMJP SisPMJP/2.02
    nfse/ABRASF/2.02 Sudoeste/2.02
    nfse/ABRASF/2.01 SiapNet/2.00
    nfse/RLZ_INFORMATICA_02 RLZ/2.03
    nfse/WEBISS WebISS/1.00
    nfse/ABRASF/2.02 WebISS/2.02
    nfse/ABRASF/2.04 EL/2.04
    nfse/ABRASF/2.01 Infisc/2.01
    nfse/ABRASF/2.03 Infisc/2.03
    nfse/SMARAPD SmarAPD/2.03
    nfse/SMARAPD SmarAPD/2.04
    nfse/PRONIN Pronim/1.00
    nfse/ABRASF/2.02 Pronim/2.02
    nfse/ABRASF/2.03 Pronim/2.03
    nfse/ABRASF/1.00 SilTecnologia/1.00
    nfse/ABRASF/2.03 SilTecnologia/2.03
    nfse/SIMPLISS SimplISS/1.00
    nfse/ABRASF/2.03 SimplISS/2.03
    nfse/TIPLAN Tiplan/1.00
    nfse/TIPLAN Tiplan/2.03
    nfse/FISSLEX FISSLex/1.00
    nfse/ABRASF/1.00 Thema/1.00
    nfse/TINUS Tinus/1.00
    nfse/TINUS Tinus/1.01
    nfse/BHISS Tinus/1.02
    nfse/MODERNIZACAO_PUBLICA ModernizacaoPublica/2.02
    nfse/PAULISTANA ISSSaoPaulo/1.00
    nfse/GEISWEB GeisWeb/1.00
    nfse/GEISWEB GeisWeb/1.01
    nfse/EQUIPLANO Equiplano/1.00
    nfse/GISS Giss/2.04
    nfse/AGILI Agili/1.00
    nfse/IIBRASIL iiBrasil/2.04
    nfse/DSF/2.03 DSF/2.03
    nfse/D2TI CTAConsult/1.00
    nfse/NATALENSE ISSNatal/1.00
    # fintelISS reads a folder per city (its IBGE code), the fintelISS cities of the shipped table.
    nfse/FINTEL/2.02 fintelISS/2.02/3136702
    nfse/FINTEL/2.02 fintelISS/2.02/3303609
    nfse/FINTEL/2.02 fintelISS/2.02/4115200)

# Files a provider loads under another name than its package publishes: package file, then the file placed
# beside it (in a folder placed above).
set(TALVEX_SCHEMA_ALIASES
    nfse/IIBRASIL/schema_nfse_v1_IIBR.xsd iiBrasil/2.04/nfse_v2_04.xsd
    nfse/DSF/2.03/nfse_v2-03_ima.xsd DSF/2.03/nfse.xsd
    "nfse/FINTEL/2.02/nfse v2 02.xsd" fintelISS/2.02/3136702/nfseV202.xsd
    "nfse/FINTEL/2.02/nfse v2 02.xsd" fintelISS/2.02/3303609/nfseV202.xsd
    "nfse/FINTEL/2.02/nfse v2 02.xsd" fintelISS/2.02/4115200/nfseV202.xsd)

file(GLOB_RECURSE TALVEX_SCHEMA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/schemas/*)

# talvex_ship_schemas(<executable target>): copies the packages beside the target, again when any of them changes.
# A test folder's target asks it for its layer's executable.
function(talvex_ship_schemas target)
  get_target_property(layer ${target} TALVEX_TEST_LAYER)
  if(layer)
    set_property(GLOBAL PROPERTY TALVEX_TEST_LAYER_${layer}_SCHEMAS ON)
    return()
  endif()
  set(dest $<TARGET_FILE_DIR:${target}>/Schemas)
  set(commands COMMAND ${CMAKE_COMMAND} -E rm -rf ${dest})
  set(places ${TALVEX_SCHEMA_PLACES})
  while(places)
    list(POP_FRONT places package folder)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy_directory
         ${CMAKE_SOURCE_DIR}/resources/schemas/${package} ${dest}/${folder})
  endwhile()
  set(aliases ${TALVEX_SCHEMA_ALIASES})
  while(aliases)
    list(POP_FRONT aliases file placed)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/resources/schemas/${file}
         ${dest}/${placed})
  endwhile()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_schemas.stamp)
  add_custom_command(OUTPUT ${stamp} ${commands} COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
                     DEPENDS ${TALVEX_SCHEMA_FILES} VERBATIM)
  add_custom_target(${target}_schemas DEPENDS ${stamp})
  add_dependencies(${target} ${target}_schemas)
endfunction()
